// The TrueType reader built from its header. The game links the system's
// library; the font test and the font fuzzer link this copy instead, so the
// sanitizers instrument the reader's own reads of a font.

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
