/*
 * Compiles and links shader programs, uploads images as textures and issues triangle draws while
 * counting them. All of it calls through the pointers LoadGl fills, so a successful load and a
 * current GL context come first. BuildProgram runs both stages through Compile, which logs its own
 * failures, and hands back either a linked program or 0. The draw helpers add to the one DrawStats
 * object that FrameStats returns, and nothing here resets it.
 */
#include "app/client/GlUtil.h"

#include <vector>

#include "engine/platform/Log.h"

namespace vl {
namespace {

// The info log of a shader or program, for the error line.
std::string InfoLog(GLuint object, bool program) {
    GLint len = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // The reported length is 0 when there is no log. One zeroed char is kept even then, so the
    // result is a valid empty string.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    if (program) glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    else glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint Compile(const char* name, GLenum type, const std::string& source) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    // A null length array tells GL that the source ends at its terminating zero.
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log::Error(std::string("shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + InfoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so one run logs the errors of both. Whichever
    // stage did succeed is released here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The shaders are still attached, so this only marks them; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        log::Error(std::string("shader ") + name + " does not link: " + InfoLog(p, true));
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLuint MakeTexture(const Bitmap& image, bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // This is context state, not texture state, and it stays at 1 for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (repeat) {
        // Mipmaps are built from level 0, so this has to follow glTexImage2D.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

DrawStats& FrameStats() {
    static DrawStats stats;
    return stats;
}

void DrawTriangles(GLsizei indexCount, GLenum indexType, const void* offset) {
    glDrawElements(GL_TRIANGLES, indexCount, indexType, offset);
    ++FrameStats().drawCalls;
    FrameStats().triangles += indexCount / 3;
}

void DrawTriangleArray(GLint first, GLsizei vertexCount) {
    glDrawArrays(GL_TRIANGLES, first, vertexCount);
    ++FrameStats().drawCalls;
    FrameStats().triangles += vertexCount / 3;
}

}  // namespace vl
