/*
 * Bakes glyphs into distance fields on demand, finds each a place in the atlas, and lays out text
 * from them. LayoutText decodes UTF-8 and calls Get per codepoint; Get answers from a cache or has
 * Bake rasterise the shape, pack it and queue its pixels. The host fetches that queue with
 * TakeUploads, so it should do so after layout and before drawing, or new quads point at texels
 * not yet written. Metrics stay in baked pixels until layout scales them by fontSize / kBakeSize.
 */
#include "app/client/GlyphAtlas.h"

#include <fcntl.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/platform/Log.h"

namespace vl {
namespace {

constexpr int kPadding = GlyphAtlas::kPadding;
constexpr unsigned char kOnEdge = 128;
// The field changes by 128 / 5 = 25.6 per baked pixel. From 128 on the outline it falls to 0 at 5
// pixels outside, just where the padding ends, and saturates at 255 about 5 pixels inside.
constexpr float kDistScale = 128.0f / kPadding;

stbtt_fontinfo* Info(void* p) { return static_cast<stbtt_fontinfo*>(p); }

// The whole file mapped read-only, or null (size 0) when it cannot be.
const unsigned char* MapFile(const std::string& path, size_t& size) {
    size = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* p = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0) p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);  // the mapping stays
    if (p == MAP_FAILED) return nullptr;
    size = static_cast<size_t>(st.st_size);
    return static_cast<const unsigned char*>(p);
}

// Takes both by reference and clears them, so a second call on the same font does nothing.
void Unmap(const unsigned char*& data, size_t& size) {
    if (data) munmap(const_cast<unsigned char*>(data), size);
    data = nullptr;
    size = 0;
}

}  // namespace

GlyphAtlas::GlyphAtlas() {
    auto* ctx = new stbrp_context;
    // The packer keeps a pointer into this buffer, so it must not be resized while the context
    // lives. One node per atlas column lets stb_rect_pack place rectangles at full pixel
    // precision.
    packNodes_.resize(sizeof(stbrp_node) * kSize);
    stbrp_init_target(ctx, kSize, kSize, reinterpret_cast<stbrp_node*>(packNodes_.data()), kSize);
    packer_ = ctx;
}

GlyphAtlas::~GlyphAtlas() {
    for (FontData& f : fonts_) {
        // The font info refers to the mapped file, so it goes before the mapping does.
        delete Info(f.info);
        Unmap(f.data, f.size);
    }
    delete static_cast<stbrp_context*>(packer_);
}

bool GlyphAtlas::LoadUiFont() {
    // DejaVuSans.ttf has its bold face beside it as DejaVuSans-Bold.ttf.
    std::string bold = VL_FONT_FILE;
    // A path with any other ending stays as it is, and the bold slot then loads the same file as
    // the regular one.
    if (bold.size() > 4 && bold.compare(bold.size() - 4, 4, ".ttf") == 0) bold.insert(bold.size() - 4, "-Bold");
    return Load(VL_FONT_FILE, bold);
}

bool GlyphAtlas::Load(const std::string& regularPath, const std::string& boldPath) {
    // Replaces one font slot. On failure the slot ends with null info and no mapping, which is the
    // state font() and loaded() test for.
    auto read = [](const std::string& path, FontData& f) {
        delete Info(f.info);  // a second Load replaces the first
        f.info = nullptr;
        Unmap(f.data, f.size);
        f.data = MapFile(path, f.size);
        if (!f.data) return false;
        auto* info = new stbtt_fontinfo;
        const int offset = stbtt_GetFontOffsetForIndex(f.data, 0);
        // stb_truetype keeps the data pointer rather than a copy, so the mapping has to last as
        // long as the info.
        if (offset < 0 || !stbtt_InitFont(info, f.data, offset)) {
            delete info;
            Unmap(f.data, f.size);
            return false;
        }
        f.info = info;
        f.scale = stbtt_ScaleForPixelHeight(info, kBakeSize);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
        f.ascent = static_cast<float>(ascent) * f.scale;
        f.descent = static_cast<float>(descent) * f.scale;
        f.lineGap = static_cast<float>(gap) * f.scale;
        return true;
    };
    if (!read(regularPath, fonts_[0])) {
        log::Error("font " + regularPath + " cannot be read: text will not show");
        return false;
    }
    // Failing here does not fail the load: the slot's null info makes font() and Get use the
    // regular face.
    if (!boldPath.empty() && !read(boldPath, fonts_[1])) log::Info("bold font " + boldPath + " missing; bold text uses " + regularPath);
    // Bakes printable ASCII, 32 to 126, up front. This also puts '?' in the cache before other
    // characters can fill the atlas.
    for (uint32_t c = 32; c < 127; ++c) Get(c, false);
    return true;
}

const GlyphAtlas::FontData& GlyphAtlas::font(bool bold) const {
    return bold && fonts_[1].info ? fonts_[1] : fonts_[0];
}

// Returns false when the font has no such glyph or the atlas has no room, and Get then substitutes
// '?'. True with `visible` unset means a glyph that has an advance but no shape.
bool GlyphAtlas::Bake(uint32_t codepoint, bool bold, Glyph& out) {
    const FontData& f = font(bold);
    stbtt_fontinfo* info = Info(f.info);
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    // Glyph index 0 is the font's "missing glyph" entry.
    if (index == 0 && codepoint != 0) return false;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &lsb);
    out = Glyph{};
    out.advance = static_cast<float>(advance) * f.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(info, f.scale, index, kPadding, kOnEdge, kDistScale, &w, &h, &xoff, &yoff);
    if (!sdf) return true;  // a space: advance only
    stbrp_rect r{};
    r.w = w + 1;
    r.h = h + 1;  // one pixel apart so linear filtering never reads a neighbour
    stbrp_pack_rects(static_cast<stbrp_context*>(packer_), &r, 1);
    if (!r.was_packed) {
        stbtt_FreeSDF(sdf, nullptr);
        if (!reportedFull_) log::Error("the glyph atlas is full; further new characters show as '?'");
        reportedFull_ = true;
        return false;
    }
    // The field is copied without the spare row and column, so that gap keeps the zeros the
    // texture started with.
    uploads_.push_back({r.x, r.y, w, h, std::vector<uint8_t>(sdf, sdf + static_cast<size_t>(w) * h)});
    stbtt_FreeSDF(sdf, nullptr);
    out.visible = true;
    out.x0 = static_cast<float>(xoff);
    out.x1 = static_cast<float>(xoff + w);
    // stb_truetype measures y downwards from the baseline, the quad upwards. With yoff = -30 and h
    // = 40 the top is y1 = 30 and the bottom y0 = -10.
    out.y1 = static_cast<float>(-yoff);  // top
    out.y0 = static_cast<float>(-(yoff + h));
    out.u0 = static_cast<float>(r.x) / kSize;
    out.v0 = static_cast<float>(r.y) / kSize;
    out.u1 = static_cast<float>(r.x + w) / kSize;
    out.v1 = static_cast<float>(r.y + h) / kSize;
    return true;
}

// The returned reference survives later calls, because inserting into a std::map does not move its
// existing entries.
const Glyph& GlyphAtlas::Get(uint32_t codepoint, bool bold) {
    // Without a bold face both styles share one key, so a character is not baked twice.
    bold = bold && fonts_[1].info;
    const auto key = std::make_pair(codepoint, bold);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    static const Glyph kNone{};
    // Not cached, so the same character is baked properly once a font is loaded.
    if (!loaded()) return kNone;
    Glyph g;
    if (!Bake(codepoint, bold, g)) {
        // Ends the recursion below: when even '?' cannot be baked, an empty glyph is stored for
        // it.
        if (codepoint == '?') return glyphs_.emplace(key, Glyph{}).first->second;
        const Glyph& fallback = Get('?', bold);
        // The substitute is stored under the missing codepoint, so the failed bake is not tried
        // again on each use.
        return glyphs_.emplace(key, fallback).first->second;
    }
    return glyphs_.emplace(key, g).first->second;
}

float GlyphAtlas::Kerning(uint32_t a, uint32_t b, bool bold) const {
    if (!loaded()) return 0;
    const FontData& f = font(bold);
    return static_cast<float>(stbtt_GetCodepointKernAdvance(Info(f.info), static_cast<int>(a), static_cast<int>(b))) * f.scale;
}

// Hands the queue over and leaves an empty one behind.
std::vector<GlyphUpload> GlyphAtlas::TakeUploads() { return std::exchange(uploads_, {}); }

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // The top bits of the lead byte give the length. A stray continuation byte (10xxxxxx)
        // matches none of the patterns and gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 :
                             (c >> 4) == 0xe     ? 3 :
                             (c >> 3) == 0x1e    ? 4 :
                                                   0;
        if (len == 0 || i + static_cast<size_t>(len) > n) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; the loop below appends six from each following
        // byte. C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1fu) :
                                 len == 3     ? (c & 0x0fu) :
                                                (c & 0x07u);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (s[i + k] & 0x3fu);
        }
        // Overlong forms and surrogates are not characters.
        const uint32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 :
                                               len == 4     ? 0x10000 :
                                                              0;
        // Only one byte is skipped after an error, so decoding resumes at the very next one. C0 80
        // decodes to 0, below the minimum of 0x80, and yields two U+FFFD, one per byte.
        if (!ok || cp < minimum || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

TextLayout LayoutText(GlyphAtlas& atlas, const std::string& utf8, UIRect rect, float fontSize,
                      TextAlignment alignment, bool bold) {
    TextLayout layout;
    const float scale = fontSize / GlyphAtlas::kBakeSize;
    layout.lineHeight = (GlyphAtlas::kBakeSize + atlas.lineGap(bold)) * scale;
    const float width = std::max(rect.size().x, 0.0f);
    const std::vector<uint32_t> text = DecodeUtf8(utf8);

    // Break into lines of codepoints (baked pixels measure widths).
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    // Advance in screen pixels, including the kerning towards the next codepoint. Measuring and
    // placing both use it, so line widths agree with the pen positions.
    auto advanceOf = [&](size_t i) {
        float a = atlas.Get(text[i], bold).advance;
        if (i + 1 < text.size()) a += atlas.Kerning(text[i], text[i + 1], bold);
        return a * scale;
    };
    size_t begin = 0;
    // Each pass emits one line. With advances of 10 and a width of 45, "aa bb" reaches 40 at the
    // last b, which would make 50, so the line "aa" of width 20 is stored and the next pass starts
    // at the first b.
    for (;;) {
        float w = 0, widthAtSpace = 0;
        size_t i = begin, lastSpace = SIZE_MAX;
        bool wrapped = false;
        for (; i < text.size() && text[i] != '\n'; ++i) {
            const float a = advanceOf(i);
            if (text[i] == ' ') {
                // widthAtSpace holds the width before the first space of a run while lastSpace
                // moves to its last, so a break there leaves the whole run out of the width.
                if (lastSpace == SIZE_MAX || lastSpace + 1 != i) widthAtSpace = w;  // a run of spaces counts once
                lastSpace = i;
            } else if (w + a > width + 0.01f && i > begin) {
                if (lastSpace != SIZE_MAX) {
                    lines.push_back({begin, lastSpace, widthAtSpace});
                    begin = lastSpace + 1;
                } else {
                    lines.push_back({begin, i, w});
                    begin = i;
                }
                wrapped = true;
                break;
            }
            w += a;
        }
        if (wrapped) continue;
        // Trailing spaces do not count towards alignment.
        float trimmed = w;
        for (size_t k = i; k > begin && text[k - 1] == ' '; --k) trimmed -= advanceOf(k - 1);
        lines.push_back({begin, i, trimmed});
        // Empty text still yields one line, and text ending in '\n' gets an empty last one, so the
        // caret is placed in both cases.
        if (i >= text.size()) break;
        begin = i + 1;  // past the '\n'
    }

    layout.lines = static_cast<int>(lines.size());
    const float blockHeight = layout.lineHeight * static_cast<float>(lines.size());
    // The alignment value is read as a 3 x 3 grid: rows top, middle, bottom and columns left,
    // centre, right. Value 5 gives row 1 and column 2, the middle right.
    const int row = static_cast<int>(alignment) / 3, col = static_cast<int>(alignment) % 3;
    float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + blockHeight * 0.5f :
                                                   rect.min.y + blockHeight;
    const float ascent = atlas.ascent(bold) * scale;
    for (const Line& line : lines) {
        float x = col == 0 ? rect.min.x : col == 1 ? rect.center().x - line.width * 0.5f :
                                                     rect.max.x - line.width;
        const float baseline = top - ascent;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = atlas.Get(text[i], bold);
            if (g.visible)
                layout.quads.push_back({{{x + g.x0 * scale, baseline + g.y0 * scale}, {x + g.x1 * scale, baseline + g.y1 * scale}},
                                        g.u0,
                                        g.v0,
                                        g.u1,
                                        g.v1});
            x += advanceOf(i);
        }
        // Overwritten for each line, so the last one counts. Here x includes trailing spaces,
        // which the aligned width left out.
        layout.caret = {x, baseline};
        top -= layout.lineHeight;
    }
    return layout;
}

}  // namespace vl
