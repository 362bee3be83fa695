#pragma once
// Command-line flags of the desktop game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vl {

struct DesktopOptions {
    std::string scene;               // --scene NAME; empty: build index 0
    std::string storePath;           // --store PATH; empty: the default progress file
    std::string contentDir;          // --content DIR; empty: found beside the program
    std::optional<uint32_t> seed;    // --seed N
    std::string language;            // --lang CODE; empty: the desktop's preferred language
    int frames = 0;                  // --frames N: stop after N frames (0: run until closed)
    std::string screenshot;          // --screenshot FILE: the last frame as PNG (needs --frames)
    int screenshotScale = 1;         // --screenshot-scale N: that PNG at N times the window size (1..4)
    bool drawShotsOnly = false;      // --draw-shots-only: of the --frames, draw only those saved as pictures
    bool demoScene = false;          // --scene-demo: a corridor built in code instead of a scene file
    int benchFrames = 0;             // --bench-frames N: time N frames of the scene and of a bare loop
    int width = 1280, height = 720;  // --size WxH
    bool help = false;
    // --press PATH|back|wait|wait-ad:SECONDS|shot:FILE, repeatable: taps those UI elements in turn (ScriptedTaps.h).
    std::vector<std::string> presses;
};

// False with one line in `error` on a bad or unknown flag.
bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);
std::string DesktopUsage();

// $XDG_DATA_HOME/vorlaine/progress.db, else $HOME/.local/share/vorlaine/progress.db, else
// ./progress.db when neither is set.
std::string DefaultStorePath(const char* xdgDataHome, const char* home);
// Why the game cannot open a window here, or empty: without a display SDL would quietly pick
// its offscreen driver and run a window nobody sees. An SDL_VIDEODRIVER the user chose stands.
std::string NoDisplayProblem(const char* display, const char* waylandDisplay, const char* videoDriver);
// Whether the progress file `store` may be opened where it is: its folder exists, or lies in
// the game's own data folder (the folder of `defaultStore`), which is made when missing.
bool StoreFolderUsable(const std::filesystem::path& store, const std::filesystem::path& defaultStore);
// Where synthesised sounds are kept between runs: $XDG_CACHE_HOME/vorlaine/clips,
// else ~/.cache/vorlaine/clips; empty (memory only) without either.
std::string DefaultClipCacheDir(const char* xdgCacheHome, const char* home);

}  // namespace vl
