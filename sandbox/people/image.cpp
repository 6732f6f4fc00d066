/*
 * Holds pictures as floating-point RGBA, nominally from 0 to 1, and converts to bytes at the
 * edges: Load divides by 255, while Png and Jpeg both go through Quantised. The steps between work
 * on floats and may leave that range, as the clamp comes with the encoding.
 */
#include "image.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <memory>
#include <stdexcept>

namespace People {
namespace {

constexpr int Channels = 4;
constexpr int JpegQuality = 92;
constexpr int GapRings = 8;

// The encoder may deliver its output in several pieces, so each is added to what is there.
void Append(void* bytes, void* data, int size) {
    static_cast<Bytes*>(bytes)->append(static_cast<const char*>(data), size);
}

}  // namespace

Image::Image(int width, int height, glm::vec4 fill)
    : _width(width), _height(height), _pixels(size_t(width) * height, fill) {}

Image Image::Load(const Path& path) {
    int width = 0;
    int height = 0;
    // Asking for four channels gives pictures without alpha an opaque one, so the loop below can
    // step by a fixed amount.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data(
        stbi_load(path.c_str(), &width, &height, nullptr, Channels), stbi_image_free);
    if (!data) throw std::runtime_error("Can't read the picture " + path.string());

    Image image(width, height);
    const stbi_uc* texel = data.get();
    for (auto& pixel : image._pixels) {
        pixel = glm::vec4(texel[0], texel[1], texel[2], texel[3]) / 255.0f;
        texel += Channels;
    }
    return image;
}

glm::vec4 Image::Sample(glm::vec2 uv) const {
    const glm::ivec2 last(_width - 1, _height - 1);
    // Texel centres lie at halves, hence the shift: with a width of 4, u = 0.5 gives 1.5, an even
    // blend of columns 1 and 2.
    const glm::vec2 at = glm::clamp(uv * glm::vec2(_width, _height) - 0.5f, glm::vec2(0), glm::vec2(last));
    const glm::ivec2 low(at);
    // In the last row or column both neighbours are the same texel, which keeps the read inside
    // the picture.
    const glm::ivec2 high = glm::min(low + 1, last);
    const glm::vec2 blend = at - glm::vec2(low);
    return glm::mix(glm::mix(At(low.x, low.y), At(high.x, low.y), blend.x),
                    glm::mix(At(low.x, high.y), At(high.x, high.y), blend.x), blend.y);
}

Image Image::Resized(int width, int height) const {
    constexpr int AlphaChannel = 3;
    Image resized(width, height);
    // Naming the alpha channel makes the filter weight colours by it, so clear pixels don't bleed
    // into opaque ones. The picture must not be empty.
    stbir_resize_float_generic(&_pixels[0].x, _width, _height, 0, &resized._pixels[0].x, width, height, 0, Channels,
                               AlphaChannel, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR,
                               nullptr);
    return resized;
}

glm::vec3 Image::MeanColour() const {
    glm::dvec4 sum(0);
    for (const auto& pixel : _pixels) sum += glm::vec4(glm::vec3(pixel) * pixel.a, pixel.a);
    // A fully clear picture has no weight to divide by and yields black.
    return sum.a > 0 ? glm::vec3(sum / sum.a) : glm::vec3(0);
}

void Image::FillGaps() {
    const glm::vec4 background(MeanColour(), 1);
    for (int ring = 0; ring < GapRings; ++ring) {
        // Each ring reads from a copy. Otherwise pixels filled earlier in the same ring would
        // spread on, and the fill would smear along the scan direction.
        const Image before = *this;
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                if (before.At(x, y).a > 0) continue;
                const glm::vec4 around = before.At(std::max(x - 1, 0), y) + before.At(std::min(x + 1, _width - 1), y) +
                                         before.At(x, std::max(y - 1, 0)) + before.At(x, std::min(y + 1, _height - 1));
                // Alpha counts the opaque neighbours: reds of 0.2 and 0.6 beside two zeroed pixels
                // sum to 0.8 with alpha 2, giving 0.4 and alpha 1.
                if (around.a > 0) At(x, y) = around / around.a;
            }
        }
    }
    // Whatever lies beyond the last ring gets the mean colour, which was taken before the filling
    // began.
    for (auto& pixel : _pixels) {
        if (pixel.a == 0) pixel = background;
    }
}

std::vector<uint8_t> Image::Quantised() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(_pixels.size() * Channels);
    for (const auto& pixel : _pixels) {
        for (int channel = 0; channel < Channels; ++channel) {
            // Adding a half rounds to the nearest byte: 0.5 becomes 128.
            bytes.push_back(uint8_t(glm::clamp(pixel[channel], 0.0f, 1.0f) * 255 + 0.5f));
        }
    }
    return bytes;
}

Bytes Image::Png() const {
    Bytes bytes;
    stbi_write_png_to_func(Append, &bytes, _width, _height, Channels, Quantised().data(), _width * Channels);
    return bytes;
}

Bytes Image::Jpeg() const {
    Bytes bytes;
    stbi_write_jpg_to_func(Append, &bytes, _width, _height, Channels, Quantised().data(), JpegQuality);
    return bytes;
}

}  // namespace People
