/*
 * Keeps the registered canvases, walks their object trees from bottom to top, and turns a frame's
 * pointer and text input into handler calls. Hit tests read the same walk backwards, so the
 * topmost target wins. A press climbs from the hit object to find its handlers, and the Pointer
 * record made then carries the press target, drag target and click eligibility until the release.
 * Moves and releases for an id without such a record are ignored. Text is dispatched after the
 * pointer events, to whichever field holds the focus by then.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace vl {

namespace {

constexpr unsigned kPressHandlers = kHandlesPointerDown | kHandlesPointerUp | kHandlesPointerClick;
constexpr unsigned kDragHandlers = kHandlesBeginDrag | kHandlesDrag;

bool HandlesHere(const SceneObject& o, unsigned flags) {
    // Disabled components do not count, so the search in FindPointerHandler passes over them and
    // goes on to the parent.
    for (const auto& c : o.components())
        if ((c->overriddenSteps() & flags) && c->isActiveAndEnabled()) return true;
    return false;
}

// Calls one handler on every enabled component of `o` that overrides it. Index
// loop: a handler may add components.
void Deliver(SceneObject* o, unsigned flag, const PointerEvent& e) {
    if (!o) return;
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        // Tested right before each call, so a component disabled by an earlier handler in this
        // loop is skipped.
        if (!(c->overriddenSteps() & flag) || !c->isActiveAndEnabled()) continue;
        switch (flag) {
            case kHandlesPointerDown: c->OnPointerDown(e); break;
            case kHandlesPointerUp: c->OnPointerUp(e); break;
            case kHandlesBeginDrag: c->OnBeginDrag(e); break;
            case kHandlesDrag: c->OnDrag(e); break;
            case kHandlesPointerClick: c->OnPointerClick(e); break;
            default: break;
        }
    }
}

// Sibling indices from the root: compares objects in scene order.
std::vector<int> SceneOrderKey(const SceneObject& o) {
    std::vector<int> key;
    // Gathered from the object upwards, then reversed so the root's index leads. Indices 0 and
    // then 2 give {0, 2}, which sorts after its parent {0} and before the next root {1}.
    for (const SceneObject* p = &o; p; p = p->parentObject()) key.push_back(p->transform().GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

bool HasCanvasAbove(const SceneObject& o) {
    for (const SceneObject* p = o.parentObject(); p; p = p->parentObject())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

void WalkTree(SceneObject& o, const UINode& parent, bool root, const std::function<void(const UINode&)>& visit) {
    if (!o.activeInHierarchy()) return;
    // A copy, so the frame and group settings changed here reach this object's subtree but not its
    // siblings.
    UINode node = parent;
    node.object = &o;
    // The root's frame was already set by Walk from its canvas, so it is neither recomputed nor
    // checked again.
    if (!root) {
        // A disabled canvas hides its subtree, nested or not.
        if (const Canvas* c = o.GetComponent<Canvas>(); c && !c->enabled()) return;
        node.frame = ChildUIFrame(parent.frame, o);
    }
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->isActiveAndEnabled()) node.group.Apply(*g);
    // The parent is visited before its children, which puts children on top in both drawing and
    // hit tests.
    visit(node);
    for (size_t i = 0; i < o.children().size(); ++i) WalkTree(*o.children()[i], node, false, visit);
}

// Raycast targets that take hits, bottom first.
struct HitTarget {
    SceneObject* object;
    UIRect rect;
};

std::vector<HitTarget> HitTargets(const UIEventSystem& ui) {
    std::vector<HitTarget> targets;
    ui.Walk([&](const UINode& n) {
        if (!n.group.blocksRaycasts) return;
        for (const Graphic* g : n.object->GetComponents<Graphic>()) {
            if (g->raycastTarget && g->isActiveAndEnabled()) {
                targets.push_back({n.object, n.frame.screen()});
                // Leaves the visit of this object, not the walk: one raycast graphic is enough,
                // and a second would list the object twice among the hits.
                return;
            }
        }
    });
    return targets;
}

}  // namespace

SceneObject* FindPointerHandler(SceneObject* from, unsigned handlerFlags) {
    for (SceneObject* o = from; o; o = o->parentObject())
        if (HandlesHere(*o, handlerFlags)) return o;
    return nullptr;
}

// ---------------------------------------------------------------- canvases and walk

void UIEventSystem::AddCanvas(Canvas& canvas) {
    // Removing the canvas before adding it keeps it in the list once, however often it is added;
    // dead references are dropped on the way.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
    canvases_.emplace_back(&canvas);
}

void UIEventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UIEventSystem::RootCanvasesInOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& r : canvases_) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && !HasCanvasAbove(c->object())) entries.push_back({c, SceneOrderKey(c->object())});
    }
    // A higher sortOrder lies on top; canvases with equal order fall back to their place in the
    // scene.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

void UIEventSystem::Walk(const std::function<void(const UINode&)>& visit) const {
    for (Canvas* c : RootCanvasesInOrder()) {
        UINode root;
        root.canvas = c;
        root.frame = c->frame();
        WalkTree(c->object(), root, true, visit);
    }
}

// ---------------------------------------------------------------- queries

std::vector<SceneObject*> UIEventSystem::RaycastAll(Vec2 screen) const {
    std::vector<HitTarget> targets = HitTargets(*this);
    std::vector<SceneObject*> hits;
    // Targets are stored bottom first, so counting down returns the topmost hit first.
    for (size_t i = targets.size(); i-- > 0;)
        if (targets[i].rect.Contains(screen)) hits.push_back(targets[i].object);
    return hits;
}

SceneObject* UIEventSystem::Raycast(Vec2 screen) const {
    std::vector<HitTarget> targets = HitTargets(*this);
    for (size_t i = targets.size(); i-- > 0;)
        if (targets[i].rect.Contains(screen)) return targets[i].object;
    return nullptr;
}

std::optional<Vec2> UIEventSystem::ScreenCenterOf(const SceneObject& object) {
    UIFrame f;
    if (!ComputeUIFrame(object, f)) return std::nullopt;
    return f.screen().center();
}

bool UIEventSystem::IsPointerDown(int pointerId) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
}

InputField* UIEventSystem::focusedInputField() const { return focused_.get(); }

void UIEventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // The focus moves before EndEdit runs, so code called from there sees the new focus, and a
    // nested call asking for the same field returns at once.
    focused_ = field;
    if (old) old->EndEdit();
}

// ---------------------------------------------------------------- routing

UIEventSystem::Pointer* UIEventSystem::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void UIEventSystem::OnInputDispatch() {
    // Handlers may queue nothing for this frame: the list is this frame's copy.
    const std::vector<PointerInput> events = world_.input().pointerEvents();
    for (const PointerInput& in : events) {
        switch (in.phase) {
            case PointerPhase::Down: Down(in.pointerId, in.position); break;
            case PointerPhase::Move:
                // Moves of a pointer that is not pressed find no record and do nothing.
                if (Pointer* p = FindPointer(in.pointerId)) Move(*p, in.position);
                break;
            case PointerPhase::Up: Up(in.pointerId, in.position, true); break;
        }
    }
    DispatchText();
}

void UIEventSystem::Down(int id, Vec2 position) {
    // Ends the old press at its last known position and without a click. Up also erases the
    // record, so an id appears in pointers_ at most once.
    if (FindPointer(id)) Up(id, FindPointer(id)->lastPosition, false);  // a lost release
    SceneObject* hit = Raycast(position);
    Pointer p;
    p.id = id;
    p.pressPosition = p.lastPosition = p.lastDragPosition = position;
    // Press and drag targets are searched separately and may differ: for a button inside a
    // draggable panel, the button takes the press and the panel the drag.
    SceneObject* press = FindPointerHandler(hit, kPressHandlers);
    SceneObject* drag = FindPointerHandler(hit, kDragHandlers);
    p.press = press;
    p.drag = drag;
    // A slider drags from its first movement, without waiting for the threshold.
    p.immediateDrag = drag && drag->GetComponent<Slider>();
    // Stored before any handler runs, so IsPointerDown is already true inside OnPointerDown.
    pointers_.push_back(p);

    // Pressing anywhere but the focused field ends its edit.
    if (InputField* f = focused_.get(); f && &f->object() != press) SetFocus(nullptr);
    Deliver(press, kHandlesPointerDown, {id, position, {0, 0}, position});
}

// Handlers cannot reach pointers_, so `pointer` stays valid through the deliveries.
void UIEventSystem::Move(Pointer& pointer, Vec2 position) {
    if (position == pointer.lastPosition) return;
    pointer.lastPosition = position;
    const int id = pointer.id;
    const Vec2 pressPosition = pointer.pressPosition;
    if (!pointer.dragging && pointer.drag) {
        const bool far = (position - pressPosition).Length() > dragThreshold;
        if (far || pointer.immediateDrag) {
            pointer.dragging = true;
            pointer.lastDragPosition = pressPosition;
            // A press that became a drag is no click. When the drag belongs to something
            // else, the press is let go now.
            pointer.clickEligible = false;
            SceneObject* press = pointer.press.get();
            SceneObject* drag = pointer.drag.get();
            if (press && press != drag) {
                // Cleared first so that Up finds no press target and does not deliver the release
                // a second time.
                pointer.press.Reset();
                Deliver(press, kHandlesPointerUp, {id, position, {0, 0}, pressPosition});
            }
            Deliver(drag, kHandlesBeginDrag, {id, pressPosition, {0, 0}, pressPosition});
        }
    }
    if (!pointer.dragging) return;
    // The first delta is measured from the press point, so the distance covered before the
    // threshold is not lost: pressed at x = 100 and first dragged at 112, it is 12.
    const Vec2 delta = position - pointer.lastDragPosition;
    pointer.lastDragPosition = position;
    Deliver(pointer.drag.get(), kHandlesDrag, {id, position, delta, pressPosition});
}

void UIEventSystem::Up(int id, Vec2 position, bool click) {
    Pointer* p = FindPointer(id);
    if (!p) return;
    // Handles travel not yet reported by a move. Its drag arrives before the release, and a jump
    // beyond the threshold still turns the press into a drag instead of a click.
    if (position != p->lastPosition) Move(*p, position);
    // Copied because the erase below invalidates p. With the record gone before the handlers run,
    // IsPointerDown is already false in OnPointerUp.
    const Pointer released = *p;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == id; });

    SceneObject* press = released.press.get();
    const PointerEvent e{id, position, {0, 0}, released.pressPosition};
    Deliver(press, kHandlesPointerUp, e);
    // A drag target that took over from the press hears the release as the drag's end.
    if (SceneObject* drag = released.drag.get(); released.dragging && drag != press) Deliver(drag, kHandlesPointerUp, e);
    if (!click || !press || !released.clickEligible) return;
    // A click needs the release to lead to the same handler as the press. Climbing from the hit
    // object lets the pointer slide from a button's label to its background and still click.
    if (FindPointerHandler(Raycast(position), kPressHandlers) == press) Deliver(press, kHandlesPointerClick, e);
}

void UIEventSystem::DispatchText() {
    InputField* field = focused_.get();
    if (!field) return;
    // A field that was locked or disabled while focused gives up the focus before it can receive
    // this frame's text.
    if (!field->IsInteractable()) {
        SetFocus(nullptr);
        return;
    }
    const Input& in = world_.input();
    if (!in.textTyped().empty()) field->AppendTyped(in.textTyped());
    // The focus is tested again before each key, since handling the previous input may have moved
    // it. Enter comes last, so text typed in the same frame is passed on before the edit ends.
    if (focused_.get() == field && in.GetKeyDown(Key::Backspace)) field->Backspace();
    if (focused_.get() == field && in.GetKeyDown(Key::Enter)) SetFocus(nullptr);
}

}  // namespace vl
