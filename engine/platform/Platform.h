#pragma once
// What the game asks of the device: open an address, quit, the system language,
// screen capture. The desktop host supplies a real one; HeadlessPlatform records.
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// True for http:// and https:// addresses (the scheme in any case) with a host and no
// control characters or spaces.
bool IsOpenableAddress(std::string_view url);

// The most memory the process has held so far (resident, MiB); 0 where the
// system does not say. For benchmarks and bench runs.
double PeakMemoryMiB();
// What it holds now (resident, MiB); 0 likewise.
double ResidentMemoryMiB();

class Platform {
public:
    virtual ~Platform() = default;
    // Opens http and https addresses only, without a shell. False when refused.
    virtual bool OpenUrl(std::string_view url) = 0;
    // Asks the host to close the game; a host that cannot quit ignores it.
    virtual void Quit() = 0;
    // ISO 639-1 code of the system language ("ru", "en", ...).
    virtual std::string SystemLanguage() const = 0;
    // Writes the next rendered frame to a PNG at `scale` times the screen size.
    virtual void CaptureScreen(std::string path, int scale) = 0;
};

class HeadlessPlatform : public Platform {
public:
    bool OpenUrl(std::string_view url) override;
    void Quit() override { quitRequested = true; }
    std::string SystemLanguage() const override { return language; }
    void CaptureScreen(std::string path, int scale) override { captures.push_back({std::move(path), scale}); }

    struct Capture {
        std::string path;
        int scale;
    };
    std::string language = "en";
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    std::vector<Capture> captures;
};

}  // namespace vl
