/*
 * Resamples a picture into a model's input tensor. ToTensor walks the tensor's pixels, maps each
 * back into the picture through the inverse of crop and turn, and lets Sample blend the four
 * pixels around that place. WindowSize decides which centred part of the picture the unit square
 * stands for.
 */
#include "scan/vision/tensor_extension.h"

#include <algorithm>
#include <cstring>
#include <glm/matrix.hpp>

#include "scan/vision/rect_transformation.h"

namespace Mirrorling::TensorExtension {
namespace {

// The four channels of a pixel side by side in one register, which keeps sampling far below the cost of an inference.
using Channels = float __attribute__((ext_vector_type(4)));
using PackedChannels = std::uint8_t __attribute__((ext_vector_type(4)));

Channels Load(const std::uint8_t* pixel) {
    PackedChannels packed;
    std::memcpy(&packed, pixel, sizeof packed);
    return __builtin_convertvector(packed, Channels);
}

/// (x, y) is in pixels, with the first pixel's centre at 0.
Channels Sample(const Bitmap& picture, float x, float y) {
    const float right = float(picture.width - 1), top = float(picture.height - 1);
    // The half pixel of margin lets edge pixels count with their whole area. The negated form also
    // turns NaN into black, and the check keeps the conversions to int below in range.
    if (!(x >= -0.5f && x <= right + 0.5f && y >= -0.5f && y <= top + 0.5f)) return 0.0f;
    // Truncation leaves the half pixel at the lower edges with a negative fraction.
    const int column = int(x), row = int(y);
    // At x = -0.3 the column is 0 and the fraction -0.3; the clamp makes it 0, so the edge pixel
    // is taken unblended.
    const float across = std::max(x - float(column), 0.0f), up = std::max(y - float(row), 0.0f);
    // In the last column or row the offset is 0: the pixel is blended with itself and nothing past
    // the picture is read.
    const int toRight = column + 1 < picture.width ? Bitmap::kChannels : 0;
    const int toAbove = row + 1 < picture.height ? picture.width * Bitmap::kChannels : 0;
    const std::uint8_t* pixel = picture.At(column, row);
    const Channels lower = Load(pixel) + (Load(pixel + toRight) - Load(pixel)) * across;
    const Channels upper = Load(pixel + toAbove) + (Load(pixel + toAbove + toRight) - Load(pixel + toAbove)) * across;
    return lower + (upper - lower) * up;
}

}  // namespace

Vec2 WindowSize(Vec2 pictureSize, const ResizeOptions& options) {
    const Vec2 input(options.width, options.height);
    // For 640 x 480 pixels and an input of 128 x 128 the ratios are 5 and 3.75, so Fit gives a
    // window of 640 x 640 and Fill one of 480 x 480.
    const Vec2 ratio = pictureSize / input;
    switch (options.aspectMode) {
        case AspectMode::Fit: return input * std::max(ratio.x, ratio.y);
        case AspectMode::Fill: return input * std::min(ratio.x, ratio.y);
        case AspectMode::None: break;
    }
    return pictureSize;
}

void ToTensor(const Bitmap& picture, const ResizeOptions& options, const Mat4& crop, const Normalisation& normalisation,
              std::span<float> tensor) {
    const RectTransformation turn{.rect = {0, 0, 1, 1},
                                  .rotationDegree = options.rotationDegree,
                                  .mirrorHorizontal = options.mirrorHorizontal,
                                  .mirrorVertical = options.mirrorVertical};
    // The crop acts first and the turn second. The inverse is needed because the loop starts from
    // tensor pixels and looks for their source.
    const Mat4 toWindow = glm::inverse(turn.Matrix() * crop);
    const Vec2 window = WindowSize(Vec2(picture.width, picture.height), options);
    const auto sourceOf = [&](float column, float row) {
        // Half a pixel is added to hit pixel centres, and y is flipped because row 0 is the top
        // one.
        const Vec4 point((column + 0.5f) / float(options.width), 1 - (row + 0.5f) / float(options.height), 0, 1);
        // Places the window's centre on the picture's: at a width of 640 the middle is 319.5, as
        // the first pixel's centre is 0.
        return (Vec2(toWindow * point) - 0.5f) * window + Vec2(picture.width - 1, picture.height - 1) * 0.5f;
    };
    // The mapping is affine, since w is not divided out, so one step per column holds for all rows
    // and the matrix is needed just once per row.
    const Vec2 perColumn = (sourceOf(float(options.width), 0) - sourceOf(0, 0)) / float(options.width);

    // Folds the normalisation into one multiplication and one addition. With offsets and scales of
    // 0.5 the gain is 2 / 255 and the bias -1, so 0 becomes -1 and 255 becomes 1. The black around
    // the picture passes through this as well.
    const Vec3 gain = 1.0f / (255.0f * normalisation.scales), bias = -normalisation.offsets / normalisation.scales;
    const Channels gains{gain.r, gain.g, gain.b, 0}, biases{bias.r, bias.g, bias.b, 0};
    float* out = tensor.data();
    for (int row = 0; row < options.height; ++row) {
        const Vec2 start = sourceOf(0, float(row));
        for (int column = 0; column < options.width; ++column) {
            const Channels value =
                Sample(picture, start.x + perColumn.x * float(column), start.y + perColumn.y * float(column)) * gains +
                biases;
            *out++ = value.r;
            *out++ = value.g;
            *out++ = value.b;
        }
    }
}

}  // namespace Mirrorling::TensorExtension
