#include "app/client/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace vl {
namespace {

std::string Px(float v) { return std::to_string(static_cast<int>(std::lround(v))) + " px"; }

std::string Utf8(const std::vector<uint32_t>& codepoints, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        const uint32_t c = codepoints[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The nearest ancestor drawn as an image that does not cover the whole screen (a card, a
// button, a panel); an empty rect when there is none.
UIRect FrameOf(const SceneObject& label, Vec2 screen) {
    for (const SceneObject* o = label.parentObject(); o; o = o->parentObject()) {
        const Image* image = o->GetComponent<Image>();
        const RectTransform* rect = o->GetComponent<RectTransform>();
        if (!image || !rect || !image->enabled() || image->color.a <= 0) continue;
        const UIRect r = rect->screenRect();
        if (r.size().x >= screen.x && r.size().y >= screen.y) continue;  // a dim or a shade
        return r;
    }
    return {};
}

}  // namespace

std::string TextFitProblem(GlyphAtlas& atlas, const std::string& utf8, UIRect box, float fontSize, TextAlignment alignment,
                           bool bold, UIRect frame, float margin) {
    constexpr float kSlack = 0.5f;  // rounding of the layout's sums
    const float scale = fontSize / GlyphAtlas::kBakeSize;
    const std::vector<uint32_t> text = DecodeUtf8(utf8);
    // A word wider than the box: the layout breaks it anywhere.
    for (size_t begin = 0; begin < text.size();) {
        size_t end = begin;
        float width = 0;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') {
            width += atlas.Get(text[end], bold).advance * scale;
            if (end + 1 < text.size()) width += atlas.Kerning(text[end], text[end + 1], bold) * scale;
            ++end;
        }
        if (width > box.size().x + kSlack)
            return "the word \"" + Utf8(text, begin, end) + "\" is " + Px(width) + " wide, its box " + Px(box.size().x);
        begin = end + 1;
    }
    const TextLayout layout = LayoutText(atlas, utf8, box, fontSize, alignment, bold);
    const float ink = (atlas.ascent(bold) - atlas.descent(bold)) * scale;
    const float needed = static_cast<float>(std::max(layout.lines, 1) - 1) * layout.lineHeight + ink;
    if (needed > box.size().y + kSlack)
        return std::to_string(layout.lines) + " line(s) need " + Px(needed) + ", the box is " + Px(box.size().y) + " high";
    if (frame.size().x <= 0 || layout.quads.empty()) return "";
    // The glyph quads carry the distance field's padding around the ink.
    const float pad = GlyphAtlas::kPadding * scale;
    UIRect inked{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const GlyphQuad& q : layout.quads) {
        inked.min.x = std::min(inked.min.x, q.rect.min.x + pad);
        inked.min.y = std::min(inked.min.y, q.rect.min.y + pad);
        inked.max.x = std::max(inked.max.x, q.rect.max.x - pad);
        inked.max.y = std::max(inked.max.y, q.rect.max.y - pad);
    }
    // Sideways only: rows and small buttons sit their labels close above and below by design.
    const float clearance = std::min(inked.min.x - frame.min.x, frame.max.x - inked.max.x);
    if (clearance < margin - kSlack)
        return "the text comes " + Px(clearance) + " from the edge of the card it sits on (wants " + Px(margin) + ")";
    return "";
}

std::vector<ClippedText> FindClippedText(World& world, GlyphAtlas& atlas) {
    std::vector<ClippedText> out;
    const Vec2 screen = world.input().screenSize();
    for (const UIDrawItem& item : BuildUIDrawList(world)) {
        if (item.kind != UIDrawItem::Kind::Text || item.text.empty() || !item.object) continue;
        // Text on a card keeps a quarter of its line height from the card's sides.
        const std::string problem = TextFitProblem(atlas, item.text, item.rect, item.fontSize, item.alignment, item.bold,
                                                   FrameOf(*item.object, screen), item.fontSize * 0.25f);
        if (!problem.empty()) out.push_back({item.object->Path(), item.text, problem});
    }
    return out;
}

}  // namespace vl
