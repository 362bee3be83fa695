#pragma once
// The eye the scene is drawn from: the object's position, looking along its forward (+z).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mat4.h"

namespace vl {

class Camera final : public Component {
public:
    float fieldOfView = 60;        // vertical, degrees [Limit: 1..179]
    float nearClip = 0.05f;        // units [Limit: > 0]
    float farClip = 60;            // units [Limit: > nearClip]
    Color clearColor{0, 0, 0, 1};  // what shows where nothing is drawn
    bool fog = true;               // applies the scene's fog (RenderSettings)
    float vignette = 0.35f;        // darkening towards the screen's corners, 0..1
    int depth = 0;                 // the enabled camera with the highest depth draws

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vl
