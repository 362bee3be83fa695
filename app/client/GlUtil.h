#pragma once
// Small GL helpers: programs from source, textures from images, counted draw calls.
#include <string>

#include "app/client/Gl.h"
#include "engine/render/TextureGen.h"

namespace vl {

// A linked program; 0 when compiling or linking failed (the reason is logged).
GLuint BuildProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource);

// An RGBA texture from an image. `repeat` tiles it (with mipmaps); else clamped, linear.
GLuint MakeTexture(const Bitmap& image, bool repeat);

// Draw calls and triangles of the current frame, for the benchmark and the overlay.
struct DrawStats {
    int drawCalls = 0;
    long long triangles = 0;
    void Reset() { *this = {}; }
};
DrawStats& FrameStats();

// glDrawElements / glDrawArrays with triangles, counted.
void DrawTriangles(GLsizei indexCount, GLenum indexType, const void* offset);
void DrawTriangleArray(GLint first, GLsizei vertexCount);

}  // namespace vl
