#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/maths.h"

namespace Mirrorling {

/// Pixels in memory: four bytes each (sRGB and straight alpha), rows from the bottom up. Safe on any thread.
struct Bitmap {
    static constexpr int kChannels = 4;
    static constexpr int kLargestSide = 8192;

    Bitmap() = default;
    Bitmap(int width, int height, Color fill = {});

    bool IsEmpty() const { return pixels.empty(); }
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * kChannels]; }
    const std::uint8_t* At(int x, int y) const { return const_cast<Bitmap*>(this)->At(x, y); }
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    void FlipRows();
    /// The next mipmap level.
    Bitmap Halved() const;
    Bitmap Resized(int newWidth, int newHeight) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Decodes PNG or JPEG. Throws with the reason for anything else, a damaged file or an absurd size.
Bitmap DecodeImage(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodePng(const Bitmap& image, bool withAlpha = true);
std::vector<std::uint8_t> EncodeJpeg(const Bitmap& image, int quality = 90);

}  // namespace Mirrorling
