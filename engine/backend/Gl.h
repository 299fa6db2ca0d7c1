#pragma once
// The OpenGL entry points: through the loader on the desktop (3.3 core), and the browser's
// WebGL2 (OpenGL ES 3.0) in the web build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
