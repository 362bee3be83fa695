// The GL ES 3.0 entry points the shared renderer calls, taken straight from emscripten's
// WebGL 2 library (linked, not looked up by name at run time).
#define GL_GLES_PROTOTYPES 1
#include <GLES3/gl3.h>

#include <cstring>

#include "app/web/GlEntryPoints.h"

namespace vl {

void* WebGlProc(const char* name) {
#define VL_GL_ENTRY(type, fn) \
    if (std::strcmp(name, #fn) == 0) return reinterpret_cast<void*>(&::fn);
    VL_GL_FUNCTIONS(VL_GL_ENTRY)
#undef VL_GL_ENTRY
    return nullptr;
}

}  // namespace vl
