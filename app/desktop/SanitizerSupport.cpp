#include "app/desktop/SanitizerSupport.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace vl {

void PinLoadedLibraries() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0]) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &paths);
    // RTLD_NOLOAD: nothing new is loaded; the extra reference with RTLD_NODELETE keeps each
    // one mapped until the process ends. The handles are dropped on purpose.
    for (const std::string& p : paths) dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace vl

// Leaks kept by system libraries for the life of the process, never by the game.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM-15.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libasound.so\n"
           "leak:libpulse.so\n"
           "leak:libpulsecommon\n";
}
