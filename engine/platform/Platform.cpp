#include "engine/platform/Platform.h"

#include <cctype>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"

namespace vl {

namespace {

// Schemes are case-insensitive: "HTTPS://" names the same scheme as "https://".
bool StartsWithScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

bool IsOpenableAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithScheme(url, "http://")) rest = url.substr(7);
    else if (StartsWithScheme(url, "https://")) rest = url.substr(8);
    else return false;
    if (rest.empty() || rest[0] == '/') return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
    return true;
}

bool HeadlessPlatform::OpenUrl(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        log::Error("refused to open address \"" + std::string(url) + "\": only http and https addresses are opened");
        return false;
    }
    openedUrls.emplace_back(url);
    return true;
}

double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

}  // namespace vl
