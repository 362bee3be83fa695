/*
 * Starts the system's address opener as a child process, remembers its pid until the process has
 * ended, and queues screen capture requests until somebody takes them. OpenUrl adds pids and
 * ReapChildren drops the finished ones; since it does not block, it has to be called again and
 * again. CaptureScreen draws nothing itself.
 */
#include "app/desktop/DesktopPlatform.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/Log.h"

extern char** environ;

namespace vl {

std::string DesktopLanguage() {
    std::string lang;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) lang = locales[0].language;
        SDL_free(locales);
    }
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Lower-casing first lets this test catch "C" too. Without a separator find_first_of gives
    // npos, and substr keeps the whole string.
    if (lang.size() < 2 || lang == "c") return "en";
    return lang.substr(0, lang.find_first_of("_-."));
}

DesktopPlatform::DesktopPlatform(std::string language)
    : language_(language.empty() ? DesktopLanguage() : std::move(language)) {}

DesktopPlatform::~DesktopPlatform() {
    // Do not wait for a browser that is still starting; just stop tracking it.
    ReapChildren();
}

bool DesktopPlatform::OpenUrl(std::string_view url) {
    const std::string address(url);
    if (!IsOpenableAddress(url)) {
        log::Error("refused to open address \"" + address + "\": only http and https addresses are opened");
        return false;
    }
    char program[] = "xdg-open";
    // argv wants mutable characters, so the address is copied and given its own terminator.
    std::vector<char> arg(address.begin(), address.end());
    arg.push_back('\0');
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number, so strerror gets rc and not errno.
    if (rc != 0) {
        log::Error("could not open \"" + address + "\": xdg-open: " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    log::Info("opening " + address);
    return true;
}

void DesktopPlatform::CaptureScreen(std::string path, int scale) {
    if (path.empty()) {
        log::Error("screen capture needs a file name");
        return;
    }
    if (scale < 1 || scale > 8) {
        log::Error("screen capture scale " + std::to_string(scale) + " is outside 1..8; using 1");
        scale = 1;
    }
    captures_.push_back({std::move(path), scale});
}

std::vector<DesktopPlatform::Capture> DesktopPlatform::TakeCaptures() {
    std::vector<Capture> out;
    out.swap(captures_);
    return out;
}

void DesktopPlatform::ReapChildren() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            log::Error("xdg-open failed with exit status " + std::to_string(WEXITSTATUS(status)));
        // With WNOHANG waitpid gives 0 while the child still runs, which keeps the pid for the
        // next call.
        return r != 0;  // finished, or not our child any more
    });
}

}  // namespace vl
