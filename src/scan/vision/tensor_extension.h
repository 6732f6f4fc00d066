#pragma once

#include <span>

#include "core/maths.h"
#include "platform/image/bitmap.h"

/// Turns pictures into model inputs. Camera frames are in memory already, so there is no texture to read back.
namespace Mirrorling::TensorExtension {

enum class AspectMode {
    None,  ///< stretched
    Fit,   ///< the whole picture, with black bars
    Fill,  ///< the picture's central part
};

struct ResizeOptions {
    int width = 0;
    int height = 0;
    float rotationDegree = 0;
    bool mirrorHorizontal = false;
    bool mirrorVertical = false;
    AspectMode aspectMode = AspectMode::Fill;
};

/// A tensor value is (channel / 255 - offset) / scale.
struct Normalisation {
    Vec3 offsets{0};
    Vec3 scales{1};
};

/// Channels from -1 to 1, the range on which the detectors were trained.
inline constexpr Normalisation kMinusOneToOne{Vec3(0.5f), Vec3(0.5f)};

/// The centred part of a picture of `pictureSize` pixels that `options` make into a model's whole input, in the
/// picture's pixels.
Vec2 WindowSize(Vec2 pictureSize, const ResizeOptions& options);

/// Fills `tensor`, shaped [height, width, 3] with the top row first, by bilinear sampling. `crop` maps the normalised
/// coordinates of the window that `options` cut from the picture to those of the tensor, and may reach beyond that
/// window. What lies beyond the picture is black.
void ToTensor(const Bitmap& picture, const ResizeOptions& options, const Mat4& crop, const Normalisation& normalisation,
              std::span<float> tensor);

}  // namespace Mirrorling::TensorExtension
