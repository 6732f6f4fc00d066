#include "clothing.h"

#include <algorithm>
#include <limits>

#include "ray_caster.h"
#include "skeleton.h"

namespace People {
namespace {

constexpr int FabricSize = 512;

/// Whether a cut keeps a piece whose centre is at `height` on the neutral body, whose origin is at the hips.
bool Keeps(Cut cut, float height) {
    constexpr float Waist = 0.12f;
    constexpr float Ankle = -0.75f;
    switch (cut) {
        case Cut::Whole:
        case Cut::FramesWithoutLenses: return true;
        case Cut::Top: return height > Waist;
        case Cut::Bottom: return height <= Waist;
        case Cut::ShoesWithoutSocks: return height < Ankle;
    }
    return true;
}

/// One where `position` is within the first `share` of each `period`, with soft borders.
float Band(float position, float period, float share) {
    const float fromMiddle = std::abs(glm::fract(position / period) - 0.5f) * 2;
    return 1 - glm::smoothstep(share - 0.12f, share + 0.12f, fromMiddle);
}

glm::vec3 Thread(const Fabric& fabric, glm::vec3 original, float meanLuminance, float height, glm::vec2 uv) {
    const glm::vec3 colour = Rgb(fabric.colour);
    switch (fabric.pattern) {
        case Fabric::Original: return original;
        case Fabric::Dyed: return colour * std::pow(Luminance(original) / meanLuminance, 0.45f);
        case Fabric::Plain: return colour;
        case Fabric::Stripes: return glm::mix(colour, Rgb(fabric.accent), Band(height, 0.04f, 0.36f));
        case Fabric::Checks:
            return glm::mix(colour, Rgb(fabric.accent), (Band(uv.x, 0.028f, 0.5f) + Band(uv.y, 0.028f, 0.5f)) / 2);
    }
    return colour;
}

/// The height of each point with the arms hanging down, so that stripes run round the sleeves.
std::vector<float> HangingHeights(const Surface& garment, const Points& joints) {
    std::vector<float> heights;
    for (const glm::vec3 point : garment.points) heights.push_back(point.y);
    for (const std::string side : {"Left", "Right"}) {
        const LimbShare share(side + "Arm");
        const glm::vec3 shoulder = joints[BoneIndex(side + "Arm")];
        const glm::vec3 down = glm::normalize(joints[BoneIndex(side + "Hand")] - shoulder);
        for (size_t point = 0; point < heights.size(); ++point) {
            const float hanging = shoulder.y - glm::dot(garment.points[point] - shoulder, down);
            heights[point] = glm::mix(heights[point], hanging, share(garment.influences[point]));
        }
    }
    return heights;
}

float DistanceToOpening(glm::vec3 from, const Surface& garment, const std::vector<std::array<uint32_t, 2>>& edges) {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& [start, end] : edges) {
        const glm::vec3 edge = garment.points[end] - garment.points[start];
        const glm::vec3 offset = from - garment.points[start];
        const float along = glm::clamp(glm::dot(offset, edge) / std::max(glm::dot(edge, edge), 1e-12f), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(offset - edge * along));
    }
    return nearest;
}

/// Per body point, whether the garment lies over it.
std::vector<float> Covered(const Surface& body, const Surface& garment) {
    constexpr float Inset = 0.012f;  // the ray starts under the skin, to find cloth that has sunk into it
    constexpr float Reach = 0.11f;
    const RayCaster caster(garment);
    const Points normals = body.Normals();
    std::vector<float> covered(body.points.size());
    for (const uint32_t point : body.UsedPoints()) {
        const auto hit = caster.Cast(body.points[point] - normals[point] * Inset, normals[point], Reach);
        covered[point] = hit && hit->fromBehind;
    }

    // Folds, linings and armpits give stray answers: each point goes with the majority around it.
    covered = Blurred(covered, body.Neighbours(), 3);
    for (float& share : covered) share = share > 0.45f;
    return covered;
}

}  // namespace

Surface Clothing::On(const SourceData& data, const Points& body) const {
    const Attachment& attachment = Source(data);
    Surface worn = attachment.surface.Pieces([&](glm::vec3 centre) { return Keeps(cut, centre.y); });
    if (cut == Cut::FramesWithoutLenses) {
        constexpr float LensRows = 0.29f;  // the lenses fill the top of the texture
        worn = worn.Filtered([&](const Triangle& triangle) { return worn.uvs[triangle.uvs[0]].y > LensRows; });
    }
    worn.points = attachment.PointsOn(body);
    return worn;
}

Material Clothing::Weave(const SourceData& data) const {
    const Surface surface = On(data, data.Body().points);
    const Image diffuse = Source(data).Diffuse().Resized(FabricSize, FabricSize);
    // A suit's baked shadows include that of its top on its trousers.
    const Image occlusion = cut == Cut::Bottom ? Image() : Source(data).Occlusion();

    const std::vector<float> heights = HangingHeights(surface, data.Joints(data.Body().points));

    Image cloth(FabricSize, FabricSize);
    surface.ForEachTexel(FabricSize,
                         [&](int x, int y, const Spot&) { cloth.At(x, y) = {glm::vec3(diffuse.At(x, y)), 1}; });
    const float meanLuminance = Luminance(cloth.MeanColour());
    surface.ForEachTexel(FabricSize, [&](int x, int y, const Spot& spot) {
        const glm::vec2 uv = spot.Uv(surface.uvs);
        const float shade = occlusion.Empty() ? 1 : glm::mix(0.45f, 1.0f, occlusion.Sample(uv).r);
        cloth.At(x, y) = {Thread(fabric, diffuse.At(x, y), meanLuminance, spot.Of(heights), uv) * shade, 1};
    });
    cloth.FillGaps();
    return {Texture::Opaque(std::move(cloth)), fabric.roughness};
}

std::vector<float> CoverDepths(const Surface& body, const Surface& garment) {
    constexpr float Deepest = 0.2f;
    const std::vector<float> covered = Covered(body, garment);
    const auto neighbours = body.Neighbours();

    // The distance along the skin from the last covered points, by relaxation.
    std::vector<float> depths(covered.size());
    for (size_t point = 0; point < depths.size(); ++point) {
        const bool inner = std::ranges::all_of(neighbours[point], [&](uint32_t other) { return covered[other] > 0; });
        depths[point] = covered[point] == 0 ? 0 : inner ? Deepest : 0.005f;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t point = 0; point < depths.size(); ++point) {
            for (const uint32_t other : neighbours[point]) {
                const float through = depths[other] + glm::distance(body.points[point], body.points[other]);
                if (through >= depths[point]) continue;
                depths[point] = through;
                changed = true;
            }
        }
    }
    return depths;
}

std::vector<Triangle> NearOpenings(const Surface& garment) {
    constexpr float SeenDepth = 0.07f;
    const auto edges = garment.OpenEdges();
    return garment
        .Filtered([&](const Triangle& triangle) {
            return DistanceToOpening(garment.Centre(triangle), garment, edges) < SeenDepth;
        })
        .triangles;
}

}  // namespace People
