/*
 * Describes the camera's fields to the registry, enters and removes the camera from the render
 * scene as it is enabled and disabled, and builds its view and projection matrices from the
 * current transform and fields on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeCamera(Registry& registry) {
    registry.AddComponent<Camera>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("clearColor", &Camera::clearColor)
        .Field("fog", &Camera::fog)
        .Field("vignette", &Camera::vignette)
        .Field("depth", &Camera::depth);
}

Mat4 Camera::ViewMatrix() const { return Mat4::View(transform().position(), transform().rotation()); }

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Bad scene values still give a usable projection rather than NaNs.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float n = std::max(nearClip, 0.001f);
    // Uses the corrected near value, so far stays beyond near and Perspective does not divide by
    // zero: near 1 with far 0.5 gives far 1.01.
    const float f = std::max(farClip, n * 1.01f);
    return Mat4::Perspective(fov, aspect > 0 ? aspect : 1.0f, n, f);
}

void Camera::OnEnable() { RegisterInRenderScene(this); }
void Camera::OnDisable() { UnregisterFromRenderScene(this); }

}  // namespace vl
