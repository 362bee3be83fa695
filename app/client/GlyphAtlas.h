#pragma once
// Glyphs of one or two TrueType fonts (regular and bold) as signed distance fields packed
// into a single-channel atlas, baked when first needed: text stays sharp at every size and
// Cyrillic costs nothing until a Russian text shows.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vl {

struct Glyph {
    // Quad relative to the pen on the baseline, in baked pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas coordinates 0..1 of the quad's corners (u0, v0) at (x0, y1) and (u1, v1) at (x1, y0).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;     // baked pixels
    bool visible = false;  // false for spaces and glyphs the font lacks a shape for
};

// A glyph's distance field baked since the host last took them, and where it goes in the
// atlas: `pixels` holds width x height bytes, rows from y up.
struct GlyphUpload {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;      // atlas width and height in pixels
    static constexpr float kBakeSize = 40;  // glyphs are baked for this line height (pixels)
    static constexpr int kPadding = 5;      // baked pixels of distance field around each glyph

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // False, with one error line, when the regular font cannot be read. A missing bold font
    // falls back to the regular one.
    bool Load(const std::string& regularPath, const std::string& boldPath);
    // The UI's font (VL_FONT_FILE) and its bold face beside it.
    bool LoadUiFont();
    bool loaded() const { return fonts_[0].info != nullptr; }

    // The glyph, baked now if it is new. A codepoint the font lacks gives its '?'.
    const Glyph& Get(uint32_t codepoint, bool bold);
    float Kerning(uint32_t a, uint32_t b, bool bold) const;  // baked pixels
    float ascent(bool bold) const { return font(bold).ascent; }
    float descent(bool bold) const { return font(bold).descent; }  // negative
    float lineGap(bool bold) const { return font(bold).lineGap; }

    // The glyphs baked since the last call, each once, for the host's kSize x kSize
    // single-channel texture (all zero to start with, row 0 at v = 0). The atlas keeps no
    // picture of its own: the texture is the only copy.
    std::vector<GlyphUpload> TakeUploads();

private:
    struct FontData;
    const FontData& font(bool bold) const;
    bool Bake(uint32_t codepoint, bool bold, Glyph& out);

    struct FontData {
        // The font file, mapped read-only: only the tables and outlines in use are ever read in.
        const unsigned char* data = nullptr;
        size_t size = 0;
        void* info = nullptr;  // stbtt_fontinfo
        float scale = 1, ascent = 0, descent = 0, lineGap = 0;
    };
    FontData fonts_[2];
    void* packer_ = nullptr;  // stbrp_context
    std::vector<uint8_t> packNodes_;
    std::vector<GlyphUpload> uploads_;
    std::map<std::pair<uint32_t, bool>, Glyph> glyphs_;
    bool reportedFull_ = false;
};

// One glyph placed on the screen.
struct GlyphQuad {
    UIRect rect;           // pixels, origin bottom-left
    float u0, v0, u1, v1;  // atlas coordinates at rect's top-left (u0, v0) and bottom-right (u1, v1)
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 caret;            // where a caret after the last character stands (its baseline)
    float lineHeight = 0;  // pixels
    int lines = 0;
};

// UTF-8 to codepoints; a malformed byte becomes U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

// Lays text out in `rect`: wrapped at its width on spaces (a word longer than a line breaks
// anywhere), '\n' starts a new line, aligned as asked. `fontSize` is the line height in pixels.
TextLayout LayoutText(GlyphAtlas& atlas, const std::string& utf8, UIRect rect, float fontSize,
                      TextAlignment alignment, bool bold);

}  // namespace vl
