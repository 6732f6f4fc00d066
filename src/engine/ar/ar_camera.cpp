/*
 * Copies the shared ArSession's state onto a scene camera once per update: the device's pose goes
 * to the transform, the field of view to the camera, and both to the backdrop material that draws
 * the picture. Raycast works separately, testing a screen ray against the session's planes. Both
 * rely on `_camera`, which OnEnable sets.
 */
#include "engine/ar/ar_camera.h"

#include "core/app_run.h"
#include "core/clock.h"
#include "engine/content/asset_library.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {
namespace {

// A point inside a convex outline lies on the same side of every edge, whichever way the corners
// run. Seeing both sides means outside, and an empty outline sees neither and also gives false.
bool InsidePolygon(const std::vector<Vec2>& corners, Vec2 point) {
    bool left = false, right = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 edge = corners[(i + 1) % corners.size()] - corners[i], offset = point - corners[i];
        (edge.x * offset.y > edge.y * offset.x ? left : right) = true;
    }
    return left != right;
}

bool InsideBounds(const std::vector<Vec2>& corners, Vec2 point) {
    glm::bvec2 above, below;
    for (const Vec2& corner : corners) {
        above = above || glm::lessThanEqual(corner, point);
        below = below || glm::greaterThanEqual(corner, point);
    }
    return glm::all(above && below);
}

std::optional<ArHit> Intersect(const Ray& ray, const ArPlane& plane, PlaneExtent extent) {
    // The conjugate of a unit quaternion is its inverse. In the plane's own space the surface is y
    // = 0 and the outline lies in x and z.
    const Quat toPlane = glm::conjugate(plane.pose.rotation);
    const Vec3 origin = toPlane * (ray.origin - plane.pose.position), direction = toPlane * ray.direction;
    // Only a ray that starts above the plane and heads down can hit, which also rules out dividing
    // by zero for a parallel ray.
    if (origin.y <= 0 || direction.y >= 0) return std::nullopt;

    // From a height of 1.5 with a y direction of -0.5 the distance is 3. Rotation and translation
    // keep lengths, so the same distance serves along the world ray.
    const float distance = -origin.y / direction.y;
    const Vec3 local = origin + direction * distance;
    const auto inside = extent == PlaneExtent::WithinPolygon ? InsidePolygon : InsideBounds;
    if (!inside(plane.boundary, {local.x, local.z})) return std::nullopt;
    return ArHit{{ray.origin + ray.direction * distance, plane.pose.rotation}, plane.alignment, distance};
}

}  // namespace

MIRRORLING_REGISTER(ArCamera);

bool ArCamera::Raycast(Vec2 screenPoint, std::vector<ArHit>& hits, PlaneExtent extent) const {
    const Ray ray = _camera->ScreenPointToRay(screenPoint);
    std::vector<ArHit> found;
    for (const ArPlane& plane : Service<ArSession>().Planes()) {
        if (const auto hit = Intersect(ray, plane, extent)) found.push_back(*hit);
    }
    if (found.empty()) return false;
    std::ranges::sort(found, {}, &ArHit::distance);
    hits = std::move(found);
    return true;
}

void ArCamera::OnEnable() {
    ArSession& session = Service<ArSession>();
    // Started before its picture material is asked for below.
    session.Start();
    _camera = GetComponent<Camera>();
    _camera->backdrop = AssetLibrary::OfApp().Load<Material>(session.PictureMaterial());
    // Gives the camera a pose, field of view and picture at once instead of at the next update.
    OnUpdate();
}

void ArCamera::OnUpdate() {
    const ArFrame frame = Service<ArSession>().Update(Clock::Delta());
    const auto [position, rotation] = frame.camera;
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
    _camera->fieldOfView = frame.fieldOfView;

    Material& picture = *_camera->backdrop;
    // The tangent of half the angle is half the view's extent at distance 1: 90 degrees gives 1.
    picture.SetVector("_Eye", Vec4(position, std::tan(glm::radians(frame.fieldOfView) / 2)));
    picture.SetVector("_Turn", {rotation.x, rotation.y, rotation.z, rotation.w});
    // Comes last, so that listeners find the transform and picture already up to date.
    onFrame(frame.light);
}

}  // namespace Mirrorling
