/*
 * Turns a camera's fields into the matrices, rays and screen positions used for drawing and
 * picking, and keeps the scene's list of enabled cameras. Enabling appends to that list and
 * disabling erases from it, so it stays in order of enabling, which the backward search in Main
 * relies on. The point and ray conversions go through the same view and projection matrices, so a
 * custom projection applies to them too.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "core/maths_coding.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {
namespace {

Mat4 Scaling(Vec3 factors) {
    return glm::scale(Mat4(1), factors);
}

}  // namespace

MIRRORLING_REGISTER(Camera);

void Camera::Describe(Type<Camera>& type) {
    type.Field("isMain", &Camera::isMain).Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClip", &Camera::nearClip).Field("farClip", &Camera::farClip);
    type.Field("orthographic", &Camera::orthographic).Field("orthographicSize", &Camera::orthographicSize);
    type.Field("depth", &Camera::depth).Field("layers", &Camera::layers).Field("hiddenLayers", &Camera::hiddenLayers);
    type.Field("clearsColor", &Camera::clearsColor).Field("backgroundColor", &Camera::backgroundColor);
    type.Field("backdrop", &Camera::backdrop).Field("ambient", &Camera::ambient);
    type.Field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::Main() {
    const auto& cameras = RenderScene::Current().cameras;
    const auto found = std::find_if(cameras.rbegin(), cameras.rend(), [](Camera* camera) { return camera->isMain; });
    return found == cameras.rend() ? nullptr : *found;
}

glm::ivec2 Camera::PixelSize() const {
    return targetTexture ? targetTexture->Size() : ScreenSize();
}

float Camera::Aspect() const {
    // Held as floats, since whole-number division would turn 1920 by 1080 into 1 instead of 1.78.
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

bool Camera::Sees(int layer) const {
    // A layer in both lists is not seen.
    return (layers.empty() || std::ranges::count(layers, layer) > 0) && std::ranges::count(hiddenLayers, layer) == 0;
}

Mat4 Camera::ViewMatrix() const {
    // The factor of -1 mirrors z, so a point 5 units ahead of the camera lands at z = -5. The
    // object's own scale is left out and does not affect the view.
    return glm::inverse(ComposeMatrix(GetTransform().Position(), GetTransform().Rotation(), {1, 1, -1}));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (_customProjection) return Scaling({1 / aspect, 1, 1}) * *_customProjection;
    if (!orthographic) return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
    // A size of 5 at an aspect of 2 shows 20 by 10 units.
    const Vec2 half = Vec2(aspect, 1) * orthographicSize;
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

void Camera::SetProjectionMatrix(const Mat4& projection) {
    // Multiplying x by the current aspect undoes the division in ProjectionMatrix: at an aspect of
    // 2, x is doubled here and halved there, which gives back the matrix passed in.
    _customProjection = Scaling({Aspect(), 1, 1}) * projection;
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
    const Vec4 inView = ViewMatrix() * Vec4(point, 1);
    const Vec4 clip = ProjectionMatrix() * inView;
    // z is taken from view space, before the projection, so it stays a linear distance and is
    // negative behind the camera.
    return {Vec2(clip) / clip.w * 0.5f + 0.5f, -inView.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    return WorldToViewportPoint(point) * Vec3(PixelSize(), 1);
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
    const Mat4 toWorld = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const auto at = [&](float clipDepth) {
        const Vec4 world = toWorld * Vec4(point * 2.0f - 1.0f, clipDepth, 1);
        return Vec3(world) / world.w;
    };
    // Depth -1 is the near plane, so the ray starts there and not at the camera's position. Any
    // second depth on the same line gives the direction.
    return {at(-1), glm::normalize(at(0.9f) - at(-1))};
}

void Camera::RenderTo(RenderTexture& target) {
    AppState<RenderSystem>().Render(*this, target);
}

void Camera::OnEnable() {
    RenderScene::Current().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(RenderScene::Current().cameras, this);
}

}  // namespace Mirrorling
