#!/usr/bin/env python3
"""Writes tiny.ttf, the font fuzzer's seed: a whole TrueType face in under a
kilobyte (printable ASCII mapped through a format 4 character map; a square,
a curved glyph with repeated flags and a composite of both), so mutations
reach every structure the reader walks. Run from this folder."""
import struct

def glyph_simple(contours, points):
    """contours: end point indices; points: (x, y, on_curve)."""
    xs = [p[0] for p in points]; ys = [p[1] for p in points]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    out += b"".join(struct.pack(">H", e) for e in contours)
    out += struct.pack(">H", 0)  # no instructions
    flags = b""; xb = b""; yb = b""; px = py = 0
    for x, y, on in points:
        flags += bytes([1 if on else 0]); xb += struct.pack(">h", x - px); yb += struct.pack(">h", y - py)
        px, py = x, y
    # Compress runs of equal flags with the repeat bit.
    packed = b""; i = 0
    while i < len(flags):
        j = i
        while j + 1 < len(flags) and flags[j + 1] == flags[i] and j - i < 250:
            j += 1
        if j > i:
            packed += bytes([flags[i] | 8, j - i])
        else:
            packed += bytes([flags[i]])
        i = j + 1
    return out + packed + xb + yb

square = glyph_simple([3], [(100, 0, 1), (100, 700, 1), (500, 700, 1), (500, 0, 1)])
curve = glyph_simple([3, 7], [(50, 0, 1), (300, 700, 0), (550, 0, 1), (300, 200, 0),
                              (200, 100, 1), (300, 300, 1), (400, 100, 1), (300, 50, 0)])
# A composite: glyph 1 shifted, then glyph 2 scaled (args as words, xy values).
composite = struct.pack(">hhhhh", -1, 0, 0, 900, 700)
composite += struct.pack(">HHhh", 0x0001 | 0x0002 | 0x0020, 1, 10, 0)
composite += struct.pack(">HHhhh", 0x0001 | 0x0002 | 0x0008, 2, 300, 0, 0x2000)
glyphs = [b"", square, curve, composite]

glyf = b""; loca = []
for g in glyphs:
    loca.append(len(glyf)); glyf += g
    if len(glyf) % 2: glyf += b"\0"
loca.append(len(glyf))
n = len(glyphs)

# Format 4: 32..126 to glyphs 1, 2, 3 in turn (glyph index array), then the end segment.
codes = list(range(32, 127))
seg = 2
cmap4 = b""
end = [126, 0xFFFF]; start = [32, 0xFFFF]; delta = [0, 1]
glyph_ids = [1 + (c % 3) for c in codes]
range_offset = [4, 0]  # from its own slot to the glyph index array
body = b"".join(struct.pack(">H", v) for v in end) + b"\0\0"
body += b"".join(struct.pack(">H", v) for v in start)
body += b"".join(struct.pack(">h", v) for v in delta)
body += b"".join(struct.pack(">H", v) for v in range_offset)
body += b"".join(struct.pack(">H", v) for v in glyph_ids)
cmap4 = struct.pack(">HHHHHHH", 4, 14 + len(body), 0, seg * 2, 4, 1, 0) + body
cmap = struct.pack(">HH", 0, 1) + struct.pack(">HHI", 3, 1, 12) + cmap4

head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                   0, -200, 900, 800, 0, 8, 2, 1, 0)
hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 600, 0, 0, 900, 1, 0, 0,
                   0, 0, 0, 0, 0, n)
hmtx = b"".join(struct.pack(">Hh", 600, 0) for _ in range(n))
maxp = struct.pack(">IH", 0x00005000, n)
loca_t = b"".join(struct.pack(">I", o) for o in loca)

tables = sorted({b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
                 b"loca": loca_t, b"maxp": maxp}.items())
offset = 12 + 16 * len(tables)
directory = b""; data = b""
for tag, t in tables:
    directory += struct.pack(">4sIII", tag, 0, offset + len(data), len(t))
    data += t + b"\0" * (-len(t) % 4)
font = struct.pack(">IHHHH", 0x00010000, len(tables), 64, 2, len(tables) * 16 - 64) + directory + data
open("tiny.ttf", "wb").write(font)
