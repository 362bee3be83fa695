#pragma once
// Renders one frame into an offscreen target (for captures at a scale of the window size),
// writes it as a PNG and shows it in the window too.
#include <string>

#include "app/client/Gl.h"

namespace vl {

class FrameCapture {
public:
    FrameCapture() = default;
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // Binds a width x height target; false (logged) when GL cannot make one.
    bool Begin(int width, int height);
    // Writes the target to `path` (false, logged, on failure), copies it scaled into the
    // window's framebuffer (windowWidth x windowHeight) and binds the window again.
    bool End(const std::string& path, int windowWidth, int windowHeight);

private:
    void Free();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

// Writes RGBA rows (bottom row first, as GL reads them) as a PNG. False with a log line on failure.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgbaBottomUp);

}  // namespace vl
