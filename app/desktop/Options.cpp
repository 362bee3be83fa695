/*
 * Turns the command line into DesktopOptions and works out default paths and start-up problems
 * from environment values that the caller passes in. The parser checks each value as it meets it,
 * then checks combinations once all arguments are read, and hands the result over only if
 * everything passed. The remaining functions are independent of it and of one another; they read
 * no environment variables themselves.
 */
#include "app/desktop/Options.h"

#include <charconv>

#include "app/desktop/ScriptedTaps.h"

namespace vl {
namespace {

// Accepts a number only if it fills the whole text: "12x" stops at the x and fails, as do an empty
// text, a leading space or plus, and a value too large for long long. out may already be written
// when the range test fails, so use it only after true.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

// Takes two or three lower-case ASCII letters; "RU" and "ru_RU" are refused.
bool IsLanguageCode(const std::string& s) {
    if (s.size() < 2 || s.size() > 3) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace

std::string DesktopUsage() {
    return "usage: vorlaine [options]\n"
           "  --scene NAME             start in this scene (default: the first of the build list)\n"
           "  --store PATH             the progress file (default: $XDG_DATA_HOME/vorlaine/progress.db)\n"
           "  --content DIR            the content folder (default: beside the program, else the source tree's)\n"
           "  --seed N                 the random seed (default 1)\n"
           "  --lang CODE              the language of the texts (default: the desktop's)\n"
           "  --frames N               stop after N frames, each 1/60 s of game time\n"
           "  --screenshot FILE        save the last frame as a PNG (needs --frames)\n"
           "  --screenshot-scale N     that PNG at N times the window size, 1 to 4\n"
           "  --draw-shots-only        of the --frames, draw only those saved as pictures; the rest are played unseen\n"
           "  --bench-frames N         time N frames of the scene against a bare window, then quit\n"
           "  --scene-demo             a corridor built in code instead of a scene file\n"
           "  --size WxH               the window size in pixels (default 1280x720)\n"
           "  --press STEP             tap the UI element at a path, or back, wait, wait-ad:SECONDS, shot:FILE; one a turn\n"
           "  --help                   this text\n"
           "Without a display, ./run --headless (vorlaine-sim) plays the game in the terminal.\n";
}

// Fills a local copy and stops at the first problem with error set, leaving out untouched. When an
// option is repeated the last value wins, except for --press, whose steps add up in order.
bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
    DesktopOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop does not read it as an option. The value is taken as
        // it is, even if it starts with dashes. The reference a stays bound to the option's name.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene-demo") {
            o.demoScene = true;
        } else if (a == "--draw-shots-only") {
            o.drawShotsOnly = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            // An argument can be present and still empty, as in --scene "", which value() accepts.
            if (o.scene.empty()) {
                error = "--scene needs a scene name";
                return false;
            }
        } else if (a == "--content") {
            if (!value(o.contentDir)) return false;
            if (o.contentDir.empty()) {
                error = "--content needs a folder";
                return false;
            }
        } else if (a == "--store") {
            if (!value(o.storePath)) return false;
            if (o.storePath.empty()) {
                error = "--store needs a file path";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The upper bound is the largest uint32_t, so the cast below loses nothing.
            if (!ParseInt(v, 0, 0xffffffffll, n)) {
                error = "--seed expects a whole number from 0 to 4294967295, got \"" + v + "\"";
                return false;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--lang") {
            if (!value(o.language)) return false;
            if (!IsLanguageCode(o.language)) {
                error = "--lang expects a two-letter language code such as ru or en, got \"" + o.language + "\"";
                return false;
            }
        } else if (a == "--frames" || a == "--bench-frames") {
            if (!value(v)) return false;
            // Zero is refused here, which lets the checks after the loop read 0 frames as "not
            // given".
            if (!ParseInt(v, 1, 10'000'000, n)) {
                error = a + " expects a frame count from 1 to 10000000, got \"" + v + "\"";
                return false;
            }
            (a == "--frames" ? o.frames : o.benchFrames) = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
            if (o.screenshot.empty()) {
                error = "--screenshot needs a file path";
                return false;
            }
        } else if (a == "--screenshot-scale") {
            if (!value(v)) return false;
            if (!ParseInt(v, 1, 4, n)) {
                error = "--screenshot-scale expects 1, 2, 3 or 4, got \"" + v + "\"";
                return false;
            }
            o.screenshotScale = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            long long w = 0, h = 0;
            // "1280x720" splits at the first x into 1280 and 720. "1280x720x2" fails because
            // "720x2" is not wholly a number, and "1280x" because its second half is empty.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 16384, w) ||
                !ParseInt(v.substr(x + 1), 64, 16384, h)) {
                error = "--size expects WIDTHxHEIGHT such as 1280x720, got \"" + v + "\"";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--press") {
            if (!value(v)) return false;
            // Tested before the general check, which lets anything starting with wait-ad: through;
            // here a bad duration gets its own message.
            if (v.rfind("wait-ad:", 0) == 0 && !ScriptedTaps::AdWaitSeconds(v)) {
                error = "--press wait-ad: expects seconds, more than 0 and at most 3600, got \"" + v + "\"";
                return false;
            }
            // rfind with position 0 tests only the start of the text. The empty test has to
            // precede v[0].
            if (v != "back" && v != "wait" && v.rfind("shot:", 0) != 0 && v.rfind("wait-ad:", 0) != 0 &&
                (v.empty() || v[0] != '/')) {
                error = "--press expects an object path such as /Canvas/TitleScreen/PlayButton, got \"" + v + "\"";
                return false;
            }
            o.presses.push_back(v);
        } else if (a == "--headless") {
            error = "--headless runs the headless runner: use ./run --headless or vorlaine-sim";
            return false;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // Checked after the loop so that the order of the options does not matter: --screenshot may
    // come before --frames.
    if (!o.screenshot.empty() && o.frames == 0) {
        error = "--screenshot needs --frames N (the frame to capture)";
        return false;
    }
    if (o.drawShotsOnly && (o.frames == 0 || o.benchFrames > 0)) {
        error = "--draw-shots-only needs --frames N and no --bench-frames (a window that draws nothing else)";
        return false;
    }
    // Reached only when every argument and combination passed.
    out = std::move(o);
    return true;
}

// XDG_DATA_HOME counts only as an absolute path: "/data" gives /data/vorlaine/progress.db, while
// "data" is ignored and HOME is tried. With neither, the file goes into the working directory.
std::string DefaultStorePath(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome == '/') return std::string(xdgDataHome) + "/vorlaine/progress.db";
    if (home && *home) return std::string(home) + "/.local/share/vorlaine/progress.db";
    return "progress.db";
}

// An empty result means no problem. One non-empty variable is enough, and a variable set to an
// empty string counts as unset.
std::string NoDisplayProblem(const char* display, const char* waylandDisplay, const char* videoDriver) {
    const auto set = [](const char* v) { return v && *v; };
    if (set(display) || set(waylandDisplay) || set(videoDriver)) return {};
    return "no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are not set); "
           "./run --headless plays the game without one";
}

// Tells whether the store's folder exists or may be created, but creates nothing itself.
// absolute() gives a bare file name such as "progress.db" the working directory as its parent.
bool StoreFolderUsable(const std::filesystem::path& store, const std::filesystem::path& defaultStore) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::absolute(store, ec).parent_path();
    if (fs::is_directory(folder, ec)) return true;
    // Only the game's own data folder is made on demand; anywhere else a missing folder is
    // more likely a typing slip than a wish for a new one.
    const fs::path own = fs::absolute(defaultStore, ec).parent_path().lexically_normal();
    // Normalizing works on the text alone, so "." and ".." are resolved even when the folder does
    // not exist yet.
    const fs::path wanted = folder.lexically_normal();
    auto o = own.begin(), w = wanted.begin();
    // Compares whole path components. If the own folder is /data/vorlaine, then
    // /data/vorlaine/saves runs through all of it and passes, while /data/vorlaine2 stops at the
    // last component and fails, which a plain string prefix would have let through.
    for (; o != own.end() && w != wanted.end() && *o == *w; ++o, ++w) {}
    return o == own.end();
}

// Follows the order of DefaultStorePath but has no working directory fallback: without a usable
// variable the result is empty, and the caller must handle that.
std::string DefaultClipCacheDir(const char* xdgCacheHome, const char* home) {
    if (xdgCacheHome && *xdgCacheHome == '/') return std::string(xdgCacheHome) + "/vorlaine/clips";
    if (home && *home) return std::string(home) + "/.cache/vorlaine/clips";
    return {};
}

}  // namespace vl
