#pragma once
// CheckFont: whether a TrueType file is whole enough to hand to stb_truetype.
//
// The reader trusts every offset and count in the file: a font cut short,
// zeroed or overwritten makes it read far outside its buffer or recurse
// without end. The check walks the same structures the reader walks when it
// opens a face and bakes the given code points (the table directory, the
// tables it needs, the character map's lookups for those code points, the
// horizontal metrics and the outlines of the glyphs they map to, components
// of composite ones included), each read bounded by the file, and says what
// is wrong and where. Glyphs no baked code point reaches are not read.
//
// Only TrueType outlines are read: a font with CFF outlines is refused.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct CodepointRange {
    uint32_t first;
    uint32_t count;
};

// True when the face at the start of `font` (or the first face of a
// collection) can be opened and the code points in `ranges` baked without
// reading outside `font`; otherwise false with the reason in `why`.
bool CheckFont(std::span<const uint8_t> font, std::span<const CodepointRange> ranges,
               std::string& why);

}  // namespace engine
