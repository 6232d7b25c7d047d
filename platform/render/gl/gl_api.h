#pragma once

// The one place the engine's GL declarations come from. Desktop builds load
// OpenGL 3.3 core through libepoxy; the browser build (added beside it) gets
// WebGL2 through the ES 3.0 headers. Include this, never a GL header directly,
// and before anything that pulls in GL/gl.h.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
