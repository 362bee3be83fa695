/*
 * Checks addresses before they are opened, records the accepted ones in the headless platform, and
 * reads the process's memory figures from Linux's /proc. A refused address is logged as an error
 * and not recorded.
 */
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
    // Only the address is lowered, so `scheme` must be given in lower case.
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
    // Unsigned, so bytes of 0x80 and above do not count as negative and pass the control-character
    // test.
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

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in MiB; 0 where there is none.
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon must follow the name at once, so a longer name with the same start does not match.
    // std::stod skips the padding and stops at the unit: "2048 kB" gives 2.
    while (std::getline(status, line))
        if (line.size() > field.size() && line.compare(0, field.size(), field) == 0 && line[field.size()] == ':')
            return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

}  // namespace

double PeakMemoryMiB() { return StatusMiB("VmHWM"); }
double ResidentMemoryMiB() { return StatusMiB("VmRSS"); }

}  // namespace vl
