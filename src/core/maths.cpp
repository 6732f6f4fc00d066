#include "core/maths.h"

#include <cmath>

namespace Mirrorling {
namespace {

constexpr float kTiny = 1e-12f;

float ChannelToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

Vec3 AnyPerpendicular(Vec3 direction) {
    return glm::normalize(glm::cross(std::abs(direction.y) < 0.9f ? kUp : kForward, direction));
}

float WrapDegrees(float radians) {
    const float degrees = glm::degrees(radians);
    return degrees < 0 ? std::fmod(degrees + 360, 360.0f) : degrees;
}

}  // namespace

Vec4 Color::ToLinear() const {
    return {ChannelToLinear(r), ChannelToLinear(g), ChannelToLinear(b), a};
}

Color Lerp(const Color& from, const Color& to, float t) {
    const Vec4 mixed = Lerp(from.ToVec4(), to.ToVec4(), t);
    return {mixed.r, mixed.g, mixed.b, mixed.a};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::dot(axis, axis) < kTiny ? Quat() : glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const Mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float cosPitch = std::hypot(m[2].x, m[2].z);
    const float pitch = std::atan2(-m[2].y, cosPitch);
    // Looking straight up or down, yaw and roll turn about one axis; all of the turn is given to the yaw.
    if (cosPitch < 1e-4f) return {WrapDegrees(pitch), WrapDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {WrapDegrees(pitch), WrapDegrees(std::atan2(m[2].x, m[2].z)), WrapDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < kTiny) return {};
    const Vec3 z = glm::normalize(forward);
    const Vec3 side = glm::cross(up, z);
    const Vec3 x = glm::dot(side, side) < kTiny ? AnyPerpendicular(z) : glm::normalize(side);
    return glm::quat_cast(Mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    if (glm::dot(from, from) < kTiny || glm::dot(to, to) < kTiny) return {};
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float cosine = glm::dot(from, to);
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(from));
    return glm::normalize(Quat(1 + cosine, glm::cross(from, to)));
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const Mat3 m = glm::mat3_cast(rotation);
    return {Vec4(m[0] * scale.x, 0), Vec4(m[1] * scale.y, 0), Vec4(m[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace Mirrorling
