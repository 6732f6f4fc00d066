/*
 * Holds how a texture is filtered and wrapped along each axis, as a value that compares by its
 * fields.
 */
#pragma once

namespace Mirrorling {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp, Mirror };

struct Sampling {
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrapU = WrapMode::Clamp;
    WrapMode wrapV = WrapMode::Clamp;

    bool operator==(const Sampling&) const = default;
};

}  // namespace Mirrorling
