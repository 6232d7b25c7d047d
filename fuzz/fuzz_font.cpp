// Arbitrary bytes as a font file: the check must refuse them or the TrueType
// reader must open and bake them without reading outside the buffer,
// recursing without end or stopping on an assertion. The reader is built
// into the harness from its header (instrumented like the check), and the
// bytes sit in a buffer of exactly their size, so any read past them shows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/ui/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::vector<uint8_t> font(data, data + size);
    // Small sizes keep runs quick; the size still changes every scale.
    const int pixelSize = size ? 4 + data[size - 1] % 29 : 12;
    std::string why;
    engine::FontCache::BakeFromBytes(font, pixelSize, why);
    return 0;
}
