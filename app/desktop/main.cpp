// vorlaine: the desktop game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/Options.h"
#include "engine/platform/ContentDir.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"
#include "game/HostText.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vl::DesktopOptions options;
    std::string error;
    // A bad command line ends with status 2 and the usage on stderr, while requested help goes to
    // stdout with status 0.
    if (!vl::ParseDesktopOptions(args, options, error)) {
        std::fprintf(stderr, "vorlaine: %s\n%s", error.c_str(), vl::DesktopUsage().c_str());
        return 2;
    }
    // Set before the help branch, which also reads content, so that --content applies to --help
    // too.
    if (!options.contentDir.empty()) vl::SetContentDir(options.contentDir);
    if (options.help) {
        vl::Registry types;  // the build list needs no types
        const vl::FileSceneLoader content(types);
        std::fputs((vl::DesktopUsage() + vl::ScenesAndLanguagesHelp(content)).c_str(), stdout);
        return 0;
    }
    return vl::RunDesktop(options);
}
