#pragma once
// The engine's scene types (components, records, enums, assets), for a host to put in
// its registry at start-up: one line a type. Each type's Describe function sits in
// its own source file, next to the type, and names its scene fields, its methods and
// what it needs of its scene.
namespace vl {

class Registry;

// Scene files, UI, audio, animation and rendering.
#define VL_ENGINE_SCENE_TYPES(X) \
    X(AnimationClip)             \
    X(Animator)                  \
    X(AnimatorController)        \
    X(AudioClip)                 \
    X(AudioSource)               \
    X(AudioListener)             \
    X(Camera)                    \
    X(Light)                     \
    X(Material)                  \
    X(MeshRenderer)              \
    X(RenderSettings)            \
    X(SpriteRenderer)            \
    X(Button)                    \
    X(Canvas)                    \
    X(CanvasGroup)               \
    X(Image)                     \
    X(InputField)                \
    X(RectTransform)             \
    X(Slider)                    \
    X(Sprite)                    \
    X(Text)                      \
    X(VerticalLayoutGroup)

// Physics.
#define VL_ENGINE_PHYSICS_TYPES(X) \
    X(CharacterMover)              \
    X(BoxCollider)                 \
    X(CapsuleCollider)             \
    X(RigidBody)

// Navigation.
#define VL_ENGINE_NAV_TYPES(X) \
    X(NavAgent)                \
    X(NavFloor)                \
    X(NavDoor)                 \
    X(NavSurface)

// Declares the Describe function of each type of a list.
#define VL_DECLARE_DESCRIBE(Type) void Describe##Type(Registry& registry);
VL_ENGINE_SCENE_TYPES(VL_DECLARE_DESCRIBE)
VL_ENGINE_PHYSICS_TYPES(VL_DECLARE_DESCRIBE)
VL_ENGINE_NAV_TYPES(VL_DECLARE_DESCRIBE)

// Every engine type.
void RegisterEngineTypes(Registry& registry);

}  // namespace vl
