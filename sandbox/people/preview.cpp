/*
 * Draws a model in software: points are turned and projected, triangles are rasterised against a
 * depth buffer, and each visible spot is shaded under fixed lights. The picture is drawn at
 * several times the wanted size and scaled down at the end, which smooths the edges. A framing
 * sets what the square shows, and can be derived from a surface's bounds.
 */
#include "preview.h"

#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace People {
namespace {

// Per side, so a 256 pixel picture is drawn at 768 and each final pixel stands for nine samples.
constexpr int Supersampling = 3;
constexpr float Gamma = 2.2f;
constexpr float CameraDistance = 4;  // in extents

glm::vec3 Shade(glm::vec3 colour, glm::vec3 normal, float roughness) {
    static const glm::vec3 key = glm::normalize(glm::vec3(-0.5f, 0.55f, 0.8f));
    static const glm::vec3 fill = glm::normalize(glm::vec3(0.8f, 0.1f, 0.5f));
    static const glm::vec3 rim = glm::normalize(glm::vec3(0.7f, 0.5f, -0.6f));
    // The viewer is taken to look along z from the front for every spot. Normals arrive already
    // turned, so the lights stay with the camera and not with the model.
    static const glm::vec3 halfway = glm::normalize(key + glm::vec3(0, 0, 1));
    const auto facing = [&](glm::vec3 light) { return std::max(glm::dot(normal, light), 0.0f); };

    const glm::vec3 light = glm::vec3(0.30f + 0.08f * normal.y) + facing(key) * glm::vec3(0.76f, 0.73f, 0.68f) +
                            facing(fill) * glm::vec3(0.17f, 0.18f, 0.22f) + facing(rim) * 0.35f;
    const float gloss = 1 - roughness;
    // Roughness 1 gives no highlight. Roughness 0.5 gives an exponent of 34 and a strength of
    // 0.0375, so smoother surfaces get a smaller, brighter spot.
    const float highlight = std::pow(facing(halfway), 4 + 120 * gloss * gloss) * gloss * gloss * 0.15f;
    // Light is added up in linear space, between the two gamma steps. Negative colour is cut to
    // zero first, since a fractional power of it is not a number.
    return glm::pow(glm::pow(glm::max(colour, 0.0f), glm::vec3(Gamma)) * light + highlight, glm::vec3(1 / Gamma));
}

}  // namespace

Framing FramingOf(const Surface& surface, float yaw) {
    constexpr float Margin = 1.08f;
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high = -low;
    // Points that no triangle uses must not widen the frame. A span of 0.5 by 1.8 by 0.3 gives an
    // extent of 1.8 * 1.08 = 1.944.
    for (const uint32_t point : surface.UsedPoints()) {
        low = glm::min(low, surface.points[point]);
        high = glm::max(high, surface.points[point]);
    }
    const glm::vec3 span = high - low;
    return {(low + high) / 2.0f, std::max({span.x, span.y, span.z}) * Margin, yaw};
}

Image RenderPreview(const Model& model, const Framing& framing, int size) {
    const int side = size * Supersampling;
    const glm::quat turn = glm::angleAxis(glm::radians(framing.yaw), glm::vec3(0, 1, 0));
    Image picture(side, side);
    std::vector<float> depths(size_t(side) * side, std::numeric_limits<float>::lowest());

    for (const auto& part : model.parts) {
        const Texture& texture = *part.material.texture;
        const Points normals = part.Normals();
        Points projected;
        for (const auto& point : part.surface.points) {
            // Dividing by the extent puts the framed square between -0.5 and 0.5, whatever its
            // size in metres.
            const glm::vec3 seen = turn * (point - framing.centre) / framing.extent;
            // Image rows run downwards, hence the negated y. A point at z 0.5 is enlarged by 4 /
            // 3.5, about 1.14; z must stay below the camera distance.
            const glm::vec2 flat = glm::vec2(seen.x, -seen.y) * CameraDistance / (CameraDistance - seen.z);
            projected.emplace_back((flat + 0.5f) * float(side), seen.z);
        }
        for (const auto& triangle : part.surface.triangles) {
            const auto [a, b, c] = triangle.points;
            Rasterise({projected[a], projected[b], projected[c]}, glm::ivec2(side), [&](int x, int y, glm::vec3 at) {
                const Spot spot{&triangle, at};
                float& depth = depths[size_t(y) * side + x];
                // A larger z is nearer. On a tie the spot that was drawn first stays.
                if (spot.Of(projected).z <= depth) return;
                const glm::vec4 colour = texture.image.Sample(spot.Uv(part.surface.uvs));
                // Tested before the depth is stored, so that a cut-out spot doesn't block what
                // lies behind it, in whatever order the parts come.
                if (texture.cutOut && colour.a < part.material.alphaCutoff) return;
                depth = spot.Of(projected).z;
                picture.At(x, y) = {Shade(colour, turn * glm::normalize(spot.Of(normals)), part.material.roughness), 1};
            });
        }
    }
    return picture.Resized(size, size);
}

}  // namespace People
