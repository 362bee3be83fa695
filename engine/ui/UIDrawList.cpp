/*
 * Flattens the active UI into a list of draw items in walk order, so later items cover earlier
 * ones. One walk gathers both the items and the widget tints; the tints are applied afterwards,
 * and items they make fully transparent are dropped last. Without a UIEventSystem in the world the
 * list stays empty.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIEventSystem.h"

namespace vl {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void BuildUIDrawList(World& world, std::vector<UIDrawItem>& out) {
    out.clear();
    const UIEventSystem* ui = world.Find<UIEventSystem>();
    if (!ui) return;
    struct Tint {
        const Graphic* graphic;
        Color tint;
        SelectableState state;
    };
    std::vector<Tint> tints;
    std::vector<const Graphic*> owners;  // parallel to `out`
    const InputField* focused = ui->focusedInputField();
    // Stays null when no enabled field has the focus, so no text item gets a caret.
    const Text* caretText = focused && focused->isActiveAndEnabled() ? focused->textComponent.get() : nullptr;

    ui->Walk([&](const UINode& n) {
        // Collected before the empty-rect test below, because a widget with no area of its own can
        // still tint a graphic on another object.
        for (const Selectable* s : n.object->GetComponents<Selectable>())
            if (s->isActiveAndEnabled() && s->targetGraphic) tints.push_back({s->targetGraphic.get(), s->stateTint(), s->state()});
        const UIRect rect = n.frame.screen();
        if (rect.size().x <= 0 || rect.size().y <= 0) return;
        for (const Graphic* g : n.object->GetComponents<Graphic>()) {
            if (!g->isActiveAndEnabled()) continue;
            Color color = g->color;
            color.a *= n.group.alpha;
            if (color.a <= 0) continue;
            UIDrawItem item;
            item.object = n.object;
            item.rect = rect;
            item.color = color;
            item.canvasSortOrder = n.canvas->sortOrder;
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                if (image->imageType == ImageType::Filled && image->fillAmount <= 0) continue;
                item.kind = UIDrawItem::Kind::Image;
                item.sprite = image->sprite.get();
                item.imageType = image->imageType;
                item.fillMethod = image->fillMethod;
                item.fillOrigin = image->fillOrigin;
                item.fillClockwise = image->fillClockwise;
                item.fillAmount = image->fillAmount;
                item.preserveAspect = image->preserveAspect;
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                item.caret = text == caretText;
                // An empty label is normally skipped, but the focused field's text must stay so
                // its caret can be drawn.
                if (text->text.empty() && !item.caret) continue;
                item.kind = UIDrawItem::Kind::Text;
                item.text = text->text;
                // A mirrored rect has a negative y scale, and the font size must stay positive: 36
                // units at a scale of -0.5 become 18 pixels.
                item.fontSize = text->fontSize * std::fabs(n.frame.scale.y);
                item.alignment = text->alignment;
                item.bold = text->bold;
                item.shadow = text->shadow;
            } else {
                continue;  // a graphic kind the host cannot draw
            }
            out.push_back(std::move(item));
            // Pushed together with the item, so that index i means the same graphic in both lists.
            owners.push_back(g);
        }
    });

    // A widget's tint may target a graphic drawn before or after the widget itself.
    for (const Tint& t : tints) {
        for (size_t i = 0; i < out.size(); ++i) {
            if (owners[i] != t.graphic) continue;
            // Tints from several widgets on one graphic multiply, while the state shown is that of
            // the last widget walked.
            out[i].color = Multiply(out[i].color, t.tint);
            out[i].hasState = true;
            out[i].state = t.state;
        }
    }
    // Must follow the tint loop: erasing earlier would shift the items away from their entries in
    // owners.
    std::erase_if(out, [](const UIDrawItem& item) { return item.color.a <= 0; });
}

std::vector<UIDrawItem> BuildUIDrawList(World& world) {
    std::vector<UIDrawItem> out;
    BuildUIDrawList(world, out);
    return out;
}

}  // namespace vl
