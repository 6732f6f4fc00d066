#pragma once

#include <glm/glm.hpp>

#include "support.h"

namespace People {

/// A colour written as 0xRRGGBB.
constexpr glm::vec3 Rgb(unsigned hex) {
    return glm::vec3(hex >> 16 & 255, hex >> 8 & 255, hex & 255) / 255.0f;
}

inline float Luminance(glm::vec3 colour) {
    return glm::dot(colour, {0.30f, 0.59f, 0.11f});
}

/// An sRGB picture with straight alpha. Rows, and so texture coordinates, start at the top, as in glTF.
class Image {
public:
    Image() = default;
    Image(int width, int height, glm::vec4 fill = {});
    static Image Load(const Path& path);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _pixels.empty(); }
    glm::vec4& At(int x, int y) { return _pixels[size_t(y) * _width + x]; }
    const glm::vec4& At(int x, int y) const { return _pixels[size_t(y) * _width + x]; }
    std::span<glm::vec4> Pixels() { return _pixels; }

    /// Bilinear, clamped at the edges.
    glm::vec4 Sample(glm::vec2 uv) const;
    Image Resized(int width, int height) const;

    /// The alpha-weighted mean colour.
    glm::vec3 MeanColour() const;

    /// Gives clear pixels the colour of the opaque ones near them, so that filtering shows no seams, and makes the
    /// whole picture opaque.
    void FillGaps();

    Bytes Png() const;
    Bytes Jpeg() const;

private:
    std::vector<uint8_t> Quantised() const;

    int _width = 0;
    int _height = 0;
    std::vector<glm::vec4> _pixels;
};

}  // namespace People
