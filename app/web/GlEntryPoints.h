#pragma once
#include "app/client/Gl.h"

namespace vl {

// For LoadGl: the WebGL 2 function of that name, or nullptr.
void* WebGlProc(const char* name);

}  // namespace vl
