/*
 * Builds, edits, scales and converts bitmaps whose rows run from the bottom up, while the image
 * files that stb reads and writes run from the top down. Decoding reverses the rows as it copies
 * them in, and both encoders reverse them again through one shared helper. Damaged or refused
 * input surfaces as an exception, never as an empty bitmap.
 */
#include "platform/image/bitmap.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace Mirrorling {
namespace {

// Clamping comes first so that the cast stays within a byte, and the added half rounds to the
// nearest: 0.5 becomes 127.5 + 0.5 = 128.
std::array<std::uint8_t, 4> ToBytes(Color color) {
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// The size test keeps both comparisons within the data. stb can read other formats too, so this
// check is what limits decoding to these two.
bool IsPngOrJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() > 4 &&
           (std::memcmp(bytes.data(), "\x89PNG", 4) == 0 || std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0);
}

/// The pixels as image files hold them: from the top down.
std::vector<std::uint8_t> FileRows(const Bitmap& image, int channels) {
    // Both encoders build their rows before stb is called, so an empty image throws here and stb
    // never sees a size of zero.
    if (image.IsEmpty()) throw std::invalid_argument("An empty image cannot be encoded");
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(image.width) * image.height * channels);
    std::uint8_t* out = rows.data();
    for (int y = image.height - 1; y >= 0; --y) {
        // With three channels this copies the first three bytes of each pixel and leaves out its
        // alpha.
        for (int x = 0; x < image.width; ++x) out = std::copy_n(image.At(x, y), channels, out);
    }
    return rows;
}

// The callback through which stb_image_write delivers a file. It may be called many times for one
// file, so it has to append.
void Append(void* file, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(file);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height * kChannels) {
    // The vector starts out as zeros, and the default fill leaves them as they are.
    if (fill == Color{}) return;
    const auto bytes = ToBytes(fill);
    for (std::size_t i = 0; i < pixels.size(); i += kChannels) std::memcpy(&pixels[i], bytes.data(), kChannels);
}

Color Bitmap::Pixel(int x, int y) const {
    const std::uint8_t* pixel = At(x, y);
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Bitmap::SetPixel(int x, int y, Color color) {
    std::ranges::copy(ToBytes(color), At(x, y));
}

// Swaps rows in pairs from the outside in. With a height of 5, rows 0 and 1 trade places with 4
// and 3, and row 2 stays.
void Bitmap::FlipRows() {
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(At(0, y), At(0, y + 1), At(0, height - 1 - y));
}

// Averages blocks of 2 x 2 pixels; the image must hold at least one pixel. An odd last row or
// column is left out, so 5 x 4 becomes 2 x 2, but a side of 1 stays 1.
Bitmap Bitmap::Halved() const {
    Bitmap half(std::max(1, width / 2), std::max(1, height / 2));
    // In an image one pixel wide, the offset of 0 counts that pixel twice instead of reading past
    // the row. The upper row is held within the image likewise.
    const int right = width > 1 ? kChannels : 0;
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* lower = At(0, 2 * y);
        const std::uint8_t* upper = At(0, std::min(2 * y + 1, height - 1));
        std::uint8_t* out = half.At(0, y);
        for (int x = 0; x < half.width; ++x, lower += 2 * kChannels, upper += 2 * kChannels) {
            // Adding 2 before the division rounds to the nearest: 10, 11, 12 and 14 sum to 47, and
            // 49 / 4 gives 12.
            for (int c = 0; c < kChannels; ++c) {
                *out++ = (lower[c] + lower[right + c] + upper[c] + upper[right + c] + 2) / 4;
            }
        }
    }
    return half;
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
    Bitmap resized(newWidth, newHeight);
    if (IsEmpty() || resized.IsEmpty()) return resized;
    // The strides of 0 tell stb that the rows are packed without gaps.
    stbir_resize_uint8(pixels.data(), width, height, 0, resized.pixels.data(), newWidth, newHeight, 0, kChannels);
    return resized;
}

Bitmap DecodeImage(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, hence the upper limit.
    if (!IsPngOrJpeg(bytes) || bytes.size() > INT_MAX) throw std::runtime_error("The image is neither PNG nor JPEG");
    const int length = static_cast<int>(bytes.size());

    Bitmap image;
    // The header alone gives the size, so an oversized image is refused before memory for its
    // pixels is taken.
    if (!stbi_info_from_memory(bytes.data(), length, &image.width, &image.height, nullptr)) {
        throw std::runtime_error("The image's header is damaged");
    }
    if (image.width > Bitmap::kLargestSide || image.height > Bitmap::kLargestSide) {
        throw std::runtime_error(fmt::format("The image is too large: {} x {}", image.width, image.height));
    }
    // The pointer frees stb's buffer even if growing the vector below throws. Asking for four
    // channels makes stb add an opaque alpha where the file has none.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(bytes.data(), length, &image.width, &image.height, nullptr, Bitmap::kChannels),
        stbi_image_free);
    if (!decoded) throw std::runtime_error("The image is damaged");

    const std::size_t rowSize = static_cast<std::size_t>(image.width) * Bitmap::kChannels;
    image.pixels.reserve(rowSize * image.height);
    for (int y = image.height - 1; y >= 0; --y) {
        image.pixels.insert(image.pixels.end(), decoded.get() + y * rowSize, decoded.get() + (y + 1) * rowSize);
    }
    return image;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& image, bool withAlpha) {
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> file;
    // The temporary rows live until the end of this whole statement, so the pointer to them stays
    // valid throughout the call.
    stbi_write_png_to_func(Append, &file, image.width, image.height, channels, FileRows(image, channels).data(), 0);
    return file;
}

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& image, int quality) {
    std::vector<std::uint8_t> file;
    stbi_write_jpg_to_func(Append, &file, image.width, image.height, 3, FileRows(image, 3).data(), quality);
    return file;
}

}  // namespace Mirrorling
