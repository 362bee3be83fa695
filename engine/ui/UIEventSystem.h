#pragma once
// Routes this frame's pointer events (phase 4) to the UI and typed text to the
// focused input field.
//
// A pointer hits the topmost raycast-target graphic under it (see Canvas.h for the
// drawing order); inactive objects, disabled graphics and graphics under a canvas
// group that does not block raycasts are skipped. From the hit object an event goes
// to the nearest object, itself or an ancestor, with an enabled component that
// overrides the handler (a press on a button's label reaches the button):
//   - down: OnPointerDown to the press target, the nearest object handling down,
//     up or click;
//   - moves: once the pointer is more than `dragThreshold` pixels from where it
//     went down (at once for sliders), OnBeginDrag to the drag target, the nearest
//     object handling begin-drag or drag, with the press position; then OnDrag on
//     each move with the movement since the previous drag event, so a drag's
//     deltas add up to the whole movement from the press. A press that became a
//     drag is no click; when the drag target is another object, the press target
//     gets its OnPointerUp as the drag begins;
//   - up: OnPointerUp to the press target (and to a drag target that took over
//     from it, as the end of the drag), then OnPointerClick to the press target
//     when the pointer did not drag and is released over an object whose press
//     target is the same. Without a drag target a shaky press still clicks.
// Every pointer id is tracked on its own, so a stick and a look surface can be held
// at once. Positions are screen pixels, origin bottom-left.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vl {

class InputField;
class Graphic;

// One object of an enabled canvas, as the walk in drawing order meets it.
struct UINode {
    SceneObject* object = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas
    UIFrame frame;
    UIGroupState group;
};

class UIEventSystem final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::UIEvents;
    explicit UIEventSystem(World& world) : world_(world) {}

    float dragThreshold = 5;  // pixels from the press position before a drag begins [Limit: >= 0]

    void OnInputDispatch() override;

    // The object of the topmost raycast target at a screen point: what a press there hits.
    SceneObject* Raycast(Vec2 screen) const;
    // Every raycast target at the point, topmost first.
    std::vector<SceneObject*> RaycastAll(Vec2 screen) const;
    // Centre of an object's rect in screen pixels; nothing when it is not under a canvas.
    static std::optional<Vec2> ScreenCenterOf(const SceneObject& object);

    bool IsPointerDown(int pointerId) const;
    int pointersDown() const { return static_cast<int>(pointers_.size()); }

    InputField* focusedInputField() const;
    // Moves the keyboard focus (ending the edit of the field that had it); nullptr clears it.
    void SetFocus(InputField* field);

    // Every active object under the enabled root canvases in drawing order (bottom first).
    void Walk(const std::function<void(const UINode&)>& visit) const;

    // Canvases register themselves while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct Pointer {
        int id = 0;
        Vec2 pressPosition, lastPosition, lastDragPosition;
        Ref<SceneObject> press, drag;
        bool dragging = false;
        bool immediateDrag = false;  // sliders follow the pointer without a threshold
        bool clickEligible = true;
    };
    Pointer* FindPointer(int id);
    void Down(int id, Vec2 position);
    void Move(Pointer& p, Vec2 position);
    void Up(int id, Vec2 position, bool click);
    void DispatchText();
    std::vector<Canvas*> RootCanvasesInOrder() const;

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Pointer> pointers_;
    Ref<InputField> focused_;
};

// The nearest object from `from` up to the root with an enabled, active component
// overriding one of the handlers in `handlerFlags` (kHandles* of Component.h).
SceneObject* FindPointerHandler(SceneObject* from, unsigned handlerFlags);

}  // namespace vl
