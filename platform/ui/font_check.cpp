/*
 * Judges whether the bytes of a TrueType font can be handed to stb_truetype to bake a given set of
 * code points, and gives a reason when they cannot. CheckFont builds a Checker over the bytes and
 * runs its steps in a fixed order, each filling members that later steps rely on: the start of the
 * face, the tables, the glyph count and line height, the glyphs the code points map to, and last
 * their outlines. The first refusal ends the run. Reads go through a Reader, which answers 0
 * beyond the end and remembers it, so a step can do several reads and test for failure afterwards.
 */
#include "platform/ui/font_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Reads big-endian values at absolute offsets; a read past the end marks the
// reader failed and gives 0, so a walk can go on and be judged once.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}
    size_t Size() const { return m_Bytes.size(); }
    // Compares against the bytes left instead of adding, so a huge offset or length cannot wrap
    // around. In 100 bytes, 4 bytes at 96 fit; at 97 only 3 are left and the answer is false.
    bool Has(uint64_t at, uint64_t length) const {
        return at <= m_Bytes.size() && length <= m_Bytes.size() - at;
    }
    uint8_t U8(uint64_t at) {
        if (!Has(at, 1)) return Fail();
        return m_Bytes[at];
    }
    uint16_t U16(uint64_t at) {
        if (!Has(at, 2)) return Fail();
        return uint16_t((m_Bytes[at] << 8) | m_Bytes[at + 1]);
    }
    int16_t S16(uint64_t at) { return int16_t(U16(at)); }
    uint32_t U32(uint64_t at) {
        if (!Has(at, 4)) return Fail();
        return (uint32_t(m_Bytes[at]) << 24) | (uint32_t(m_Bytes[at + 1]) << 16) |
               (uint32_t(m_Bytes[at + 2]) << 8) | uint32_t(m_Bytes[at + 3]);
    }
    // Compares four bytes exactly, zeros included, so "1\0\0\0" works as a tag. A tag beyond the
    // end is a plain mismatch and does not mark the reader failed.
    bool Tag(uint64_t at, const char* tag) const {
        return Has(at, 4) && std::memcmp(m_Bytes.data() + at, tag, 4) == 0;
    }
    bool Failed() const { return m_Failed; }

  private:
    // The zero widens to whatever the calling read returns. The mark is never cleared, so one test
    // after a group of reads covers them all.
    uint8_t Fail() {
        m_Failed = true;
        return 0;
    }
    std::span<const uint8_t> m_Bytes;
    bool m_Failed = false;
};

struct Table {
    uint32_t offset = 0;  // 0: absent, as the reader takes it
    uint32_t length = 0;
};

// Deeper composite glyphs than this are refused; real fonts nest two or three.
constexpr int kMaxCompositeDepth = 8;
// Larger glyphs than this many line heights are refused; real ones stay
// within one or two.
constexpr int kMaxGlyphLines = 8;

// Serves a single Run: the used glyphs are appended without clearing and the reader's failure mark
// stays set. It keeps a view of the bytes and a reference to the reason, so both must outlive it.
class Checker {
  public:
    Checker(std::span<const uint8_t> font, std::string& why) : m_In(font), m_Why(why) {}

    bool Run(std::span<const CodepointRange> ranges) {
        // The character map first: it says which glyphs the atlas needs, and
        // only those (and their components) are read.
        return Start() && Directory() && Tables() && Metrics() && CharacterMap(ranges) && Glyphs();
    }

  private:
    // Returns false so that a check can store its reason and leave in one statement.
    bool Refuse(std::string reason) {
        m_Why = std::move(reason);
        return false;
    }

    // Where the face starts: at 0, or the first face of a collection.
    bool Start() {
        if (m_In.Size() < 12) return Refuse("too short for a font (" + Size(m_In.Size()) + ")");
        if (m_In.Tag(0, "ttcf")) {
            const uint32_t version = m_In.U32(4);
            if (version != 0x00010000 && version != 0x00020000)
                return Refuse("a font collection of an unknown version");
            // The count is taken as signed, so values from 0x80000000 up are refused along with
            // zero.
            if (int32_t(m_In.U32(8)) < 1) return Refuse("a font collection without fonts");
            // The first face's offset follows the tag, version and count, four bytes each. In a
            // file of exactly 12 bytes this read fails, which the next test catches.
            m_Start = m_In.U32(12);
            if (m_In.Failed() || !m_In.Has(m_Start, 12))
                return Refuse("the collection's first font lies outside the file");
        }
        if (m_In.Tag(m_Start, "OTTO"))
            return Refuse("CFF outlines (only TrueType outlines are read)");
        const bool truetype = m_In.U32(m_Start) == 0x00010000 || m_In.Tag(m_Start, "true") ||
                              m_In.Tag(m_Start, "1\0\0\0") || m_In.Tag(m_Start, "typ1");
        if (!truetype) return Refuse("no TrueType header at the start");
        return true;
    }

    bool Directory() {
        // The face header takes 12 bytes and each table entry 16, so 10 tables need 172 bytes from
        // the face's start. Once this holds, the entries can be read without further tests.
        m_TableCount = m_In.U16(m_Start + 4);
        if (!m_In.Has(uint64_t(m_Start) + 12, uint64_t(m_TableCount) * 16))
            return Refuse("the table directory (" + std::to_string(m_TableCount) +
                          " tables) runs past the end of the file");
        return true;
    }

    // The first entry of a tag, as the reader finds it.
    bool Find(const char* tag, Table& out, bool required, uint32_t minLength) {
        for (uint32_t i = 0; i < m_TableCount; ++i) {
            const uint64_t entry = uint64_t(m_Start) + 12 + 16 * uint64_t(i);
            if (!m_In.Tag(entry, tag)) continue;
            // An entry holds tag, checksum, offset and length. The offset counts from the start of
            // the file, even for a face inside a collection, so m_Start is not added.
            out.offset = m_In.U32(entry + 8);
            out.length = m_In.U32(entry + 12);
            if (out.offset == 0) break;
            if (!m_In.Has(out.offset, out.length))
                return Refuse(std::string("the '") + tag + "' table lies outside the file (at " +
                              std::to_string(out.offset) + ", " + std::to_string(out.length) +
                              " bytes, in " + Size(m_In.Size()) + ")");
            if (out.length < minLength)
                return Refuse(std::string("the '") + tag + "' table is too short (" +
                              std::to_string(out.length) + " bytes)");
            return true;
        }
        // An optional table that is absent still returns true, with a zero offset that the caller
        // has to look at. One that is present but reaches outside the file has already been
        // refused above.
        out = {};
        if (required) return Refuse(std::string("no '") + tag + "' table");
        return true;
    }

    bool Tables() {
        Table cff;
        // Both are looked up as optional, so that a font without 'glyf' can be told apart as one
        // with CFF outlines.
        if (!Find("glyf", m_Glyf, false, 0) || !Find("CFF ", cff, false, 0)) return false;
        if (m_Glyf.offset == 0)
            return Refuse(cff.offset ? "CFF outlines (only TrueType outlines are read)"
                                     : "no 'glyf' table");
        // The minimum lengths cover the header fields read later, such as two bytes at 34 in
        // 'hhea'. 'hmtx' and 'loca' get 0 here because their size depends on the glyph count,
        // which Metrics() reads.
        return Find("cmap", m_Cmap, true, 4) && Find("head", m_Head, true, 54) &&
               Find("hhea", m_Hhea, true, 36) && Find("hmtx", m_Hmtx, true, 0) &&
               Find("loca", m_Loca, true, 0) && Find("maxp", m_Maxp, true, 6);
    }

    bool Metrics() {
        m_Glyphs = m_In.U16(m_Maxp.offset + 4);
        if (m_Glyphs == 0) return Refuse("the font has no glyphs");
        m_LongLoca = m_In.U16(m_Head.offset + 50);
        if (m_LongLoca > 1)
            return Refuse("unknown glyph location format " + std::to_string(m_LongLoca));
        // A glyph ends where the next begins, so n glyphs need n + 1 entries: 100 glyphs take 202
        // bytes in the short format and 404 in the long one. Location() relies on this for its
        // reads.
        if (uint64_t(m_Glyphs + 1) * (m_LongLoca ? 4 : 2) > m_Loca.length)
            return Refuse("the 'loca' table is too short for " + std::to_string(m_Glyphs) +
                          " glyphs");
        // The scale divides by the line height.
        m_LineHeight = int(m_In.S16(m_Hhea.offset + 4)) - int(m_In.S16(m_Hhea.offset + 6));
        if (m_LineHeight <= 0) return Refuse("the ascent is not above the descent");
        const uint32_t longMetrics = m_In.U16(m_Hhea.offset + 34);
        if (longMetrics == 0) return Refuse("no horizontal metrics");
        // The first longMetrics glyphs have four bytes each and the rest two. With 100 glyphs and
        // 3 long metrics that is 12 + 194 = 206 bytes.
        const uint64_t need = longMetrics >= m_Glyphs ? 4 * uint64_t(m_Glyphs)
                                                      : 4 * uint64_t(longMetrics) +
                                                            2 * uint64_t(m_Glyphs - longMetrics);
        if (need > m_Hmtx.length)
            return Refuse("the 'hmtx' table is too short for " + std::to_string(m_Glyphs) +
                          " glyphs");
        return !m_In.Failed() || Refuse("a table header lies outside the file");
    }

    // Where a glyph's outline lies inside 'glyf'; empty glyphs have none.
    bool Location(uint32_t glyph, uint32_t& begin, uint32_t& end) {
        if (m_LongLoca) {
            begin = m_In.U32(m_Loca.offset + 4 * uint64_t(glyph));
            end = m_In.U32(m_Loca.offset + 4 * uint64_t(glyph) + 4);
        } else {
            // The short format stores half the offset: an entry of 150 means byte 300.
            begin = 2 * uint32_t(m_In.U16(m_Loca.offset + 2 * uint64_t(glyph)));
            end = 2 * uint32_t(m_In.U16(m_Loca.offset + 2 * uint64_t(glyph) + 2));
        }
        // Equal offsets pass, as that is how an empty glyph looks. Testing the end alone against
        // the table is enough once begin is known not to exceed it.
        if (begin > end || end > m_Glyf.length)
            return Refuse("glyph " + std::to_string(glyph) + " lies outside the 'glyf' table");
        return true;
    }

    // Needs m_Used from CharacterMap() and the glyph count from Metrics(). Many code points may
    // share a glyph; repeats cost nothing, since Glyph() returns at once for one already found
    // sound.
    bool Glyphs() {
        m_Height.assign(m_Glyphs, kUnseen);
        if (!Glyph(0)) return false;  // what a missing character shows
        for (uint32_t g : m_Used)
            if (!Glyph(g)) return false;
        return true;
    }

    // One outline: every byte the reader steps over inside the glyph's own
    // stretch, components existing and nesting without a cycle. The reader
    // recurses into components, so the nesting height is bounded too.
    bool Glyph(uint32_t glyph) {
        if (m_Height[glyph] >= 0) return true;
        if (m_Height[glyph] == kWalking)
            return Refuse("glyph " + std::to_string(glyph) + " is built from itself");
        uint32_t begin = 0, end = 0;
        if (!Location(glyph, begin, end)) return false;
        // Marked before its components are visited: if glyph 7 uses 9 and 9 uses 7, the second
        // visit to 7 meets this mark and is refused instead of recursing forever.
        m_Height[glyph] = kWalking;
        int height = 0;
        if (begin != end &&
            !Outline(glyph, uint64_t(m_Glyf.offset) + begin, uint64_t(m_Glyf.offset) + end, height))
            return false;
        if (height > kMaxCompositeDepth)
            return Refuse("glyph " + std::to_string(glyph) + "'s components nest " +
                          std::to_string(height) + " deep");
        m_Height[glyph] = int8_t(height);
        return true;
    }

    // `at` and `end` are offsets in the whole file, not in 'glyf'. `height` is changed only for
    // composite glyphs; a simple outline leaves it at the caller's 0.
    bool Outline(uint32_t glyph, uint64_t at, uint64_t end, int& height) {
        const std::string name = "glyph " + std::to_string(glyph);
        if (end - at < 10) return Refuse(name + " is cut short");
        const int contours = m_In.S16(at);
        const int boxWidth = m_In.S16(at + 6) - m_In.S16(at + 2);
        const int boxHeight = m_In.S16(at + 8) - m_In.S16(at + 4);
        if (boxWidth < 0 || boxHeight < 0) return Refuse(name + " has an inverted bounding box");
        // Glyphs are baked at the size of a line: one many lines tall would
        // take an atlas of hundreds of megapixels and seconds to draw.
        if (std::max(boxWidth, boxHeight) > kMaxGlyphLines * m_LineHeight)
            return Refuse(name + " is more than " + std::to_string(kMaxGlyphLines) +
                          " lines tall or wide");
        // Both exits come after the box tests, so composites and glyphs without contours are held
        // to the size limit too.
        if (contours == 0) return true;
        if (contours < 0) return Composite(name, at + 10, end, height);
        uint64_t p = at + 10;
        // Two bytes per contour for its last point, then two for the instruction length: 3
        // contours need 8 bytes after the header.
        if (p + 2 * uint64_t(contours) + 2 > end) return Refuse(name + " is cut short");
        uint32_t last = 0;
        for (int c = 0; c < contours; ++c) {
            const uint32_t e = m_In.U16(p + 2 * uint64_t(c));
            if (c > 0 && e < last) return Refuse(name + "'s contours run backwards");
            last = e;
        }
        // Contour ends are inclusive point numbers, so the last one plus one is the count, which
        // is at least 1.
        const uint32_t points = last + 1;
        // Whether the final point may begin a contour of its own: the only
        // point, or one past a contour's end.
        bool lastPointStarts = points == 1;
        // An earlier contour ending at points - 2 leaves the final point alone. With ends 3 and 4
        // there are 5 points, and 3 + 2 = 5 shows that point 4 stands by itself.
        for (int c = 0; c + 1 < contours; ++c)
            if (m_In.U16(p + 2 * uint64_t(c)) + 2u == points) lastPointStarts = true;
        p += 2 * uint64_t(contours);
        // This may carry p past the glyph's end. The flag loop runs at least once and tests p
        // before reading, so that is caught there.
        p += 2 + uint64_t(m_In.U16(p));  // instructions
        // Flags with their repeat counts, then the coordinates they size.
        uint64_t xBytes = 0, yBytes = 0;
        // Declared outside the loop because the last value, the final point's flags, is needed
        // after it.
        uint8_t flags = 0;
        for (uint32_t i = 0; i < points;) {
            if (p >= end) return Refuse(name + "'s point flags run past its end");
            flags = m_In.U8(p++);
            uint32_t times = 1;
            // Bit 8 says the next byte counts further points with the same flags: a count of 4
            // stands for 5 points in all.
            if (flags & 8) {
                if (p >= end) return Refuse(name + "'s point flags run past its end");
                times += m_In.U8(p++);
            }
            // A repeat running past the last point is cut, so that the coordinate bytes are
            // counted for real points only.
            times = std::min(times, points - i);
            // Bit 2 means a one-byte x; without it, bit 16 means x is unchanged and takes no
            // bytes, otherwise it takes two. Bits 4 and 32 do the same for y. Five points with
            // flags 2 take 5 bytes of x and 10 of y.
            xBytes += uint64_t(times) * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
            yBytes += uint64_t(times) * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
            i += times;
        }
        if (p + xBytes + yBytes > end) return Refuse(name + "'s coordinates run past its end");
        // A contour that starts off the curve is begun from the point after
        // it, which the final point does not have.
        if (lastPointStarts && !(flags & 1))
            return Refuse(name + " ends in a contour of one point off the curve");
        return true;
    }

    // Walks the component records and sets `height` to one more than the deepest component: parts
    // of height 0 and 2 give 3. Calls back into Glyph() for each part, so the marks there cover
    // the whole tree.
    bool Composite(const std::string& name, uint64_t p, uint64_t end, int& height) {
        for (bool more = true; more;) {
            if (p + 4 > end) return Refuse(name + "'s components run past its end");
            const uint16_t flags = m_In.U16(p);
            const uint16_t part = m_In.U16(p + 2);
            p += 4;
            if (!(flags & 2))
                return Refuse(name + " places a component by matching points, which is not read");
            // Bit 1 makes the two offsets 16-bit instead of bytes. After them come one scale (8),
            // two scales (64) or a 2x2 matrix (128), two bytes per value, and the first bit set in
            // that order decides. Flags 0x2B thus take 4 + 4 + 2 = 10 bytes, with another record
            // following.
            p += (flags & 1) ? 4 : 2;
            if (flags & 8)
                p += 2;
            else if (flags & 64)
                p += 4;
            else if (flags & 128)
                p += 8;
            if (p > end) return Refuse(name + "'s components run past its end");
            // Must come before Glyph(), which uses the number as an index into m_Height and
            // 'loca'.
            if (part >= m_Glyphs)
                return Refuse(name + " uses glyph " + std::to_string(part) +
                              ", which is not there");
            if (!Glyph(part)) return false;
            height = std::max(height, m_Height[part] + 1);
            more = (flags & 32) != 0;
        }
        return true;
    }

    // The reader keeps the last Unicode map it knows and looks every baked
    // code point up in it; each lookup is walked here the way it walks it.
    bool CharacterMap(std::span<const CodepointRange> ranges) {
        const uint32_t maps = m_In.U16(uint64_t(m_Cmap.offset) + 2);
        if (4 + 8 * uint64_t(maps) > m_Cmap.length)
            return Refuse("the character map's list runs past its table");
        m_Map = 0;
        for (uint32_t i = 0; i < maps; ++i) {
            const uint64_t record = uint64_t(m_Cmap.offset) + 4 + 8 * uint64_t(i);
            const uint16_t platform = m_In.U16(record), encoding = m_In.U16(record + 2);
            // There is no break, so a later match replaces an earlier one: with records (0, 3) and
            // then (3, 10), the second map is used.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                m_Map = m_Cmap.offset + m_In.U32(record + 4);  // 32-bit, as the reader adds
        }
        if (m_Map == 0) return Refuse("no Unicode character map");
        const uint16_t format = m_In.U16(m_Map);
        if (m_In.Failed()) return Refuse("the character map lies outside the file");
        if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
            return Refuse("character map format " + std::to_string(format) + " is not read");
        for (const CodepointRange& r : ranges)
            for (uint32_t cp = r.first; cp < r.first + r.count; ++cp) {
                const uint32_t glyph = Lookup(format, cp);
                // Tested after each lookup. No read had failed before the loop, so the code point
                // named is the one whose lookup left the file.
                if (m_In.Failed())
                    return Refuse("the character map reads outside the file for U+" + Hex(cp));
                if (glyph >= m_Glyphs)
                    return Refuse("the character map gives U+" + Hex(cp) + " glyph " +
                                  std::to_string(glyph) + " of " + std::to_string(m_Glyphs));
                m_Used.push_back(glyph);
            }
        return true;
    }

    // Gives 0 for a code point the map lacks. A failed read also yields a number, so the caller
    // has to test the reader before using the result.
    uint32_t Lookup(uint16_t format, uint32_t cp) {
        const uint32_t map = m_Map;
        if (format == 0) {
            const int32_t bytes = m_In.U16(uint64_t(map) + 2);
            // The stated length includes the 6-byte header, so 262 covers code points 0 to 255.
            // The comparison is signed because a length below 6 makes the limit negative.
            return int32_t(cp) < bytes - 6 ? m_In.U8(uint64_t(map) + 6 + cp) : 0;
        }
        if (format == 6) {
            // A dense array from `first` on: with first 32, code point 65 is entry 33, at map +
            // 76.
            const uint32_t first = m_In.U16(uint64_t(map) + 6), count = m_In.U16(uint64_t(map) + 8);
            return cp >= first && cp < first + count
                       ? m_In.U16(uint64_t(map) + 10 + (cp - first) * 2)
                       : 0;
        }
        if (format == 4) {
            if (cp > 0xffff) return 0;
            // uint32 and uint16 sums where the reader has them.
            const uint16_t segments = m_In.U16(uint64_t(map) + 6) >> 1;
            uint16_t range = m_In.U16(uint64_t(map) + 8) >> 1;
            uint16_t selector = m_In.U16(uint64_t(map) + 10);
            const uint16_t shift = m_In.U16(uint64_t(map) + 12) >> 1;
            const uint32_t endCount = map + 14;
            // Finds the first segment whose end is not below cp. Take ends 7E, FF, 2014, 20AC,
            // FFFF with range 4, selector 2 and shift 1, and cp E9: it is below FF, so no jump;
            // stepping back gives index -1; range 2 tests FF and stays; range 1 tests 7E and moves
            // to 0; the final step gives item 1, the segment ending at FF.
            uint32_t search = endCount;
            if (cp >= m_In.U16(uint64_t(search) + uint32_t(shift) * 2))
                search += uint32_t(shift) * 2;
            search -= 2;
            while (selector) {
                range >>= 1;
                if (cp > m_In.U16(uint64_t(search) + uint32_t(range) * 2))
                    search += uint32_t(range) * 2;
                --selector;
            }
            search += 2;
            const uint16_t item = uint16_t((search - endCount) >> 1);
            // Offsets past the map are pointer sums there: 64-bit here.
            const uint64_t at = uint64_t(map) + 14 + 2 + 2 * uint64_t(item);
            // The end codes, start codes, deltas and range offsets are parallel arrays, so each
            // further `segments * 2` bytes reaches the same item in the next one. With 5 segments
            // and item 1, `at` is map + 18 and the start code lies at map + 28.
            const uint32_t start = m_In.U16(at + segments * 2u);
            const uint32_t last = m_In.U16(uint64_t(endCount) + 2 * uint64_t(item));
            // The segment found may begin after cp, when cp falls in a gap between segments.
            if (cp < start || cp > last) return 0;
            const uint16_t offset = m_In.U16(at + segments * 6u);
            // The sum is taken modulo 65536, so a delta can lower the number: code point 65 with
            // delta -29 gives glyph 36.
            if (offset == 0) return uint16_t(cp + uint32_t(int32_t(m_In.S16(at + segments * 4u))));
            // The offset counts in bytes from its own slot in the range offset array, not from the
            // start of the map.
            return m_In.U16(uint64_t(offset) + (cp - start) * 2 + at + segments * 6u);
        }
        // 12 and 13: a binary search over groups.
        const uint32_t groups = m_In.U32(uint64_t(map) + 12);
        int32_t low = 0, high = int32_t(groups);
        while (low < high) {
            // Halves the distance instead of the sum, which could overflow for large group counts.
            const int32_t mid = low + ((high - low) >> 1);
            const uint64_t group = uint64_t(map) + 16 + uint64_t(mid) * 12;
            const uint32_t first = m_In.U32(group), lastChar = m_In.U32(group + 4);
            // Stops at once, since the zeros of a failed read would otherwise steer the search.
            if (m_In.Failed()) return 0;
            if (cp < first) {
                high = mid;
            } else if (cp > lastChar) {
                low = mid + 1;
            } else {
                const uint32_t glyph = m_In.U32(group + 8);
                // Format 12 numbers a group's glyphs in sequence, format 13 gives them all the
                // same one. For a group from 0x41 with glyph 36, 0x43 gives 38 in the first and 36
                // in the second.
                return format == 12 ? glyph + cp - first : glyph;
            }
        }
        return 0;
    }

    static std::string Size(size_t bytes) { return std::to_string(bytes) + " bytes"; }
    static std::string Hex(uint32_t cp) {
        char text[16];
        std::snprintf(text, sizeof text, "%04X", cp);
        return text;
    }

    Reader m_In;
    std::string& m_Why;
    uint32_t m_Start = 0;
    uint32_t m_TableCount = 0;
    Table m_Glyf, m_Cmap, m_Head, m_Hhea, m_Hmtx, m_Loca, m_Maxp;
    uint32_t m_Glyphs = 0;
    // In font units, like the glyph boxes it is compared with; positive once Metrics() has passed.
    int m_LineHeight = 1;
    uint16_t m_LongLoca = 0;
    // Offset of the chosen character map in the whole file; 0 means none was found.
    uint32_t m_Map = 0;
    // Per glyph: how deep its components nest once found sound, else one of these.
    static constexpr int8_t kUnseen = -1, kWalking = -2;
    // Indexed by glyph number; Glyphs() sizes it, so Glyph() cannot be called before that.
    std::vector<int8_t> m_Height;
    std::vector<uint32_t> m_Used;  // the glyphs the baked code points map to
};

}  // namespace

// Writes `why` only on refusal. A pass holds for the given ranges alone, so a caller must pass the
// same ranges it goes on to bake.
bool CheckFont(std::span<const uint8_t> font, std::span<const CodepointRange> ranges,
               std::string& why) {
    return Checker(font, why).Run(ranges);
}

}  // namespace engine
