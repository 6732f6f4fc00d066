/*
 * Fits a garment to a body in two stages. The constructor matches each garment point to the
 * nearest vertex of the mean body and records the body point, texture coordinate and wanted
 * clearance in three parallel arrays. `On` then ties the clothing to a given body, takes up the
 * hems and moves points outwards along the body's normals, using those arrays. The body passed to
 * `On` must therefore number its points as the mean body does, and the data and recipe must
 * outlive the tailor, which holds references.
 */
#include "tailor.h"

#include <algorithm>

#include "body_shape.h"
#include "skeleton.h"

namespace People {
namespace {

constexpr float SkinClearance = 0.007f;
constexpr float WaistbandClearance = 0.022f;
// As a clearance of minus one metre, this asks for no letting out unless a point lies more than a
// metre beneath the skin.
constexpr float AsAuthored = -1;

/// Raises the values around each peak, so that cloth is let out smoothly and no less than it must be.
std::vector<float> Eased(const std::vector<float>& needed, const std::vector<std::vector<uint32_t>>& neighbours) {
    std::vector<float> eased = needed;
    for (int round = 0; round < 4; ++round) {
        for (size_t point = 0; point < eased.size(); ++point) eased[point] = std::max(eased[point], needed[point]);
        eased = Blurred(eased, neighbours, 1);
    }
    return eased;
}

/// Shortens trouser legs that would hang over the soles.
void TakeUpHems(Surface& garment, float ankleHeight) {
    constexpr float Shin = 0.4f;
    // Starting from the ankle makes the lift zero for a garment that ends above it. Otherwise the
    // lift fades out over `Shin`: with the ankle at 0.08 and the hem at 0.02, the hem rises by
    // 0.06 and a point at 0.22 by 0.03.
    float lowest = ankleHeight;
    for (const uint32_t point : garment.UsedPoints()) lowest = std::min(lowest, garment.points[point].y);
    for (auto& point : garment.points)
        point.y += (ankleHeight - lowest) * std::max(1 - (point.y - lowest) / Shin, 0.0f);
}

}  // namespace

Tailor::Tailor(const SourceData& data, const BodyTemplate& bodyTemplate, const GarmentRecipe& recipe)
    : _data(data), _recipe(recipe) {
    const Surface& body = bodyTemplate.Mean();
    const VertexLayout layout = body.Layout();
    // The layout holds only points that triangles use, so the body's helper points can't be picked
    // as nearest.
    const Points vertices = layout.Gather(body.points);
    const float waist = data.Joints(body.points)[BoneIndex("Spine")].y;
    const LimbShare leftArm("LeftArm");
    const LimbShare rightArm("RightArm");

    for (const glm::vec3 point : recipe.clothing.On(data, body.points).points) {
        const auto nearest = std::ranges::min_element(
            vertices, {}, [&](glm::vec3 vertex) { return glm::dot(vertex - point, vertex - point); });
        const uint32_t beneath = layout.points[nearest - vertices.begin()];
        const bool onSleeve = leftArm(body.influences[beneath]) + rightArm(body.influences[beneath]) > 0.5f;
        // This is 1 up to 2 cm above the waist and 0 from 14 cm. At 8 cm it is 0.5, which mixes to
        // a clearance of 0.0145.
        const float overWaistband =
            recipe.placement == Tops ? 1 - glm::smoothstep(waist + 0.02f, waist + 0.14f, point.y) : 0;
        _beneath.push_back(beneath);
        _bodyUvs.push_back(layout.uvs[nearest - vertices.begin()]);
        _clearances.push_back(onSleeve ? AsAuthored : glm::mix(SkinClearance, WaistbandClearance, overWaistband));
    }
}

Surface Tailor::On(const Points& body) const {
    Surface garment = _recipe.clothing.On(_data, body);
    TakeUpHems(garment, _data.Joints(body)[BoneIndex("LeftFoot")].y);
    // An outfit is worn as it was made, and letting it out would press its layers into each other.
    if (_recipe.placement == Eyewear || _recipe.placement == Outfits) return garment;

    const Points normals = BodySurface(_data, body).Normals();
    std::vector<float> needed;
    for (size_t point = 0; point < garment.points.size(); ++point) {
        // Height above the skin along its normal, negative when sunk in. A clearance of 0.022 at a
        // height of -0.005 needs 0.027. Hems come first because they change this height.
        const float clear = glm::dot(garment.points[point] - body[_beneath[point]], normals[_beneath[point]]);
        needed.push_back(std::max(_clearances[point] - clear, 0.0f));
    }
    const std::vector<float> eased = Eased(needed, garment.Neighbours());
    for (size_t point = 0; point < garment.points.size(); ++point) {
        garment.points[point] += normals[_beneath[point]] * eased[point];
    }
    return garment;
}

}  // namespace People
