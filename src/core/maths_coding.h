#pragma once

#include "core/codec.h"
#include "core/maths.h"

/// Makes the maths types describable. Each is read from a list or from a map of its components, and written as a map.
namespace Mirrorling {

/// One number stands for all components.
template <glm::length_t N>
struct Coding<glm::vec<N, float>> {
    static void Read(glm::vec<N, float>& target, const Value& value, Reader& reader);
    static Value Write(const glm::vec<N, float>& source);
};

/// A list of three is Euler angles.
template <>
struct Coding<Quat> {
    static void Read(Quat& target, const Value& value, Reader& reader);
    static Value Write(const Quat& source);
};

/// Also read from "#RRGGBB" and "#RRGGBBAA".
template <>
struct Coding<Color> {
    static void Read(Color& target, const Value& value, Reader& reader);
    static Value Write(const Color& source);
};

template <>
struct Coding<Rect> {
    static void Read(Rect& target, const Value& value, Reader& reader);
    static Value Write(const Rect& source);
};

extern template struct Coding<Vec2>;
extern template struct Coding<Vec3>;
extern template struct Coding<Vec4>;

}  // namespace Mirrorling
