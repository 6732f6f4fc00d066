#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

/// Space is left-handed with y up and z forward, in metres. Angles are degrees unless a name says otherwise.
namespace Mirrorling {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// An sRGB colour with straight alpha, each channel from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }

    Vec4 ToVec4() const { return {r, g, b, a}; }
    Vec4 ToLinear() const;
    bool operator==(const Color&) const = default;
};

/// An axis-aligned rectangle; (x, y) is its bottom left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min, max;

    Vec3 Size() const { return max - min; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    void Include(Vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
};

struct Ray {
    Vec3 origin;
    Vec3 direction = kForward;
};

constexpr float Clamp01(float value) {
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

/// Not clamped.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
Color Lerp(const Color& from, const Color& to, float t);

/// Euler angles are applied z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle from 0 up to 360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation that turns z onto `forward` and keeps y nearest to `up`; the identity for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// The shortest rotation that turns one direction onto another.
Quat FromToRotation(Vec3 from, Vec3 to);
Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace Mirrorling
