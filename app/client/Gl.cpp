/*
 * Defines a null pointer for each entry of VL_GL_FUNCTIONS, then fills them in list order through
 * the host's lookup, stopping at the first name it cannot resolve.
 */
#include "app/client/Gl.h"

namespace vl {

#define VL_GL_DEFINE(type, name) type name = nullptr;
VL_GL_FUNCTIONS(VL_GL_DEFINE)
#undef VL_GL_DEFINE

bool LoadGl(void* (*getProc)(const char*), const char** missing) {
#define VL_GL_LOAD(type, name)                     \
    name = reinterpret_cast<type>(getProc(#name)); \
    if (!name) {                                   \
        if (missing) *missing = #name;             \
        return false;                              \
    }
    VL_GL_FUNCTIONS(VL_GL_LOAD)
#undef VL_GL_LOAD
    return true;
}

}  // namespace vl
