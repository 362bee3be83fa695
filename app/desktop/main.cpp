// vorlaine: the desktop game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vl::DesktopOptions options;
    std::string error;
    if (!vl::ParseDesktopOptions(args, options, error)) {
        std::fprintf(stderr, "vorlaine: %s\n%s", error.c_str(), vl::DesktopUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(vl::DesktopUsage().c_str(), stdout);
        return 0;
    }
    return vl::RunDesktop(options);
}
