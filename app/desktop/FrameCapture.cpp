/*
 * Draws a frame into an offscreen framebuffer, reads it back into a PNG and copies it to the
 * window. Begin binds the target, the caller renders, then End reads whatever is bound, so the two
 * must be paired with the target still bound in between. The buffers stay alive between captures
 * and are rebuilt when the size changes.
 */
#include "app/desktop/FrameCapture.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/platform/Log.h"

namespace vl {

FrameCapture::~FrameCapture() { Free(); }

// Clears the names and the size as well, so a second call deletes nothing and the next Begin
// builds a new target. The destructor calls this, so the GL context must still be current then.
void FrameCapture::Free() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool FrameCapture::Begin(int width, int height) {
    if (width != width_ || height != height_ || !fbo_) {
        Free();
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width;
        height_ = height;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log::Error("screen capture: no offscreen target of " + std::to_string(width) + "x" + std::to_string(height));
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Free();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width, height);
    return true;
}

bool FrameCapture::End(const std::string& path, int windowWidth, int windowHeight) {
    // The cast comes first so that the product is computed in size_t: 1280 x 720 needs 3,686,400
    // bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Opaque: the alpha left by blending means nothing in a picture of the screen.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    const bool ok = WritePng(path, width_, height_, pixels.data());

    // This runs even when the PNG could not be written, so the window still gets its frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    return ok;
}

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgbaBottomUp) {
    // The PNG is written top row first.
    stbi_flip_vertically_on_write(1);
    // Cleared first, so that an older error is not reported as the reason for this failure.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgbaBottomUp, width * 4)) {
        log::Error("screen capture " + path + " cannot be written" + (errno ? std::string(": ") + std::strerror(errno) : ""));
        return false;
    }
    log::Info("screen capture written to " + path);
    return true;
}

}  // namespace vl
