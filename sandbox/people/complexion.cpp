/*
 * Paints the textures of skin, hair, eyes, brows and lashes by recolouring source images to the
 * recipe's colours. The skin is the most involved: source skins are blended and tinted, then
 * darkened by shadows found with rays, then coloured under the hair, and covered last by the base
 * layer. The skin step samples the alpha of the hair's texture, so the hair part needs its
 * finished material before SkinMaterial is called.
 */
#include "complexion.h"

#include <glm/gtc/constants.hpp>

#include "ray_caster.h"
#include "skeleton.h"

namespace People {
namespace {

constexpr int SkinSize = 1024;
constexpr glm::vec3 BaseTop = Rgb(0x8E8CA3);
constexpr glm::vec3 BaseShorts = Rgb(0x45445A);

/// The base layer, a vest and shorts, at a place of the neutral body. Alpha is zero on bare skin.
glm::vec4 BaseLayerAt(glm::vec3 place) {
    constexpr float Hem = -0.13f;
    constexpr float Waist = 0.135f;
    constexpr float HalfWidth = 0.24f;
    constexpr float Border = 0.0015f;
    constexpr float Binding = 0.01f;
    // Taking the absolute x mirrors one half of the garment onto the other.
    const glm::vec2 at(std::abs(place.x), place.y);
    const auto outsideEllipse = [&](glm::vec2 centre, glm::vec2 radii) {
        // Roughly the distance to the ellipse's edge, negative within it. It is exact for a circle
        // and an estimate otherwise.
        return (glm::length((at - centre) / radii) - 1) * std::min(radii.x, radii.y);
    };

    // The neckline is cut deeper in front. At x = 0 and y = 0.50, the back (z = 0) gives (0.11 /
    // 0.085 - 1) * 0.085 = 0.025, which is cloth, while the front (z = 0.06) gives (0.11 / 0.135 -
    // 1) * 0.088 = -0.016, which is bare skin.
    const float neckDepth = glm::mix(0.085f, 0.135f, glm::smoothstep(0.0f, 0.06f, place.z));
    const float neckline = outsideEllipse({0, 0.61f}, {0.088f, neckDepth});
    const float armhole = outsideEllipse({0.27f, 0.50f}, {0.138f, 0.17f});
    // The smallest distance decides, so a place is cloth only if it is inside all five limits.
    const float inside = std::min({at.y - Hem, 0.60f - at.y, HalfWidth - at.x, neckline, armhole});

    const glm::vec3 cloth = glm::mix(BaseShorts, BaseTop, glm::smoothstep(-Border, Border, at.y - Waist));
    // The first centimetre from an edge is darkened to 0.84, which reads as a sewn binding.
    const float seam = glm::mix(0.84f, 1.0f, glm::smoothstep(Binding - Border, Binding + Border, inside));
    return {cloth * seam, glm::smoothstep(-Border, Border, inside)};
}

/// Evenly spread directions on a sphere.
glm::vec3 Direction(int index, int count) {
    // Equal steps in y cover equal areas of a sphere. The half step keeps clear of the poles: with
    // 40 directions, y runs from 0.975 down to -0.975.
    const float y = 1 - 2 * (float(index) + 0.5f) / float(count);
    const float angle = float(index) * glm::two_pi<float>() / glm::golden_ratio<float>();
    return {std::sqrt(1 - y * y) * std::cos(angle), y, std::sqrt(1 - y * y) * std::sin(angle)};
}

// A hit counts with the alpha of the hair texture at that place, so the gaps between painted
// strands let light through.
float HairOpacity(const RayCaster& caster, const Part& hair, glm::vec3 origin, glm::vec3 direction, float reach) {
    const auto hit = caster.Cast(origin, direction, reach);
    return hit ? hair.material.texture->image.Sample(hit->spot.Uv(hair.surface.uvs)).a : 0;
}

/// Per point, how much of the surrounding light the head and its hair keep from it.
std::vector<float> HeadShadows(const Surface& body, const Points& normals, const Part& hair,
                               const RayCaster& hairCaster) {
    constexpr int Rays = 40;
    constexpr float Reach = 0.04f;
    const RayCaster skinCaster(body);
    const LimbShare head("Neck");
    std::vector<float> shadows(body.points.size());
    for (const uint32_t point : body.UsedPoints()) {
        if (head(body.influences[point]) == 0) continue;
        // Lifting the origin 0.6 mm off the skin keeps a ray from hitting the triangles it starts
        // on.
        const glm::vec3 origin = body.points[point] + normals[point] * 0.0006f;
        float total = 0;
        for (int ray = 0; ray < Rays; ++ray) {
            const glm::vec3 direction = Direction(ray, Rays);
            const float facing = glm::dot(direction, normals[point]);
            if (facing <= 0) continue;
            // Directions count by the cosine of their angle to the normal. Dividing by their total
            // below brings the shadow into the range from 0 to 1.
            total += facing;
            const bool blocked = skinCaster.Cast(origin, direction, Reach).has_value();
            shadows[point] += facing * (blocked ? 1 : HairOpacity(hairCaster, hair, origin, direction, Reach));
        }
        shadows[point] /= total;
    }
    // Blurring evens out the noise that only 40 rays leave between neighbouring points.
    return Blurred(shadows, body.Neighbours(), 1);
}

Image BareSkin(const SourceData& data, const PersonRecipe& recipe) {
    constexpr glm::vec2 Chest(0.37f, 0.2f);
    Image skin(SkinSize, SkinSize);
    for (const auto& [file, share] : recipe.skins) {
        Image layer = data.Texture("skins/" + file).Resized(SkinSize, SkinSize);
        for (size_t texel = 0; texel < skin.Pixels().size(); ++texel)
            skin.Pixels()[texel] += layer.Pixels()[texel] * share;
    }
    // The tint makes the texel at Chest equal skinTone and scales the others alike: where the
    // blend has a red of 0.5 there and the tone 0.6, red is multiplied by 1.2. The blend must not
    // be black at that place.
    const glm::vec4 tint(Rgb(recipe.skinTone) / glm::vec3(skin.Sample(Chest)), 1);
    for (auto& texel : skin.Pixels()) texel *= tint;
    return skin;
}

}  // namespace

Material SkinMaterial(const SourceData& data, const PersonRecipe& recipe, const Surface& body, const Part& hair) {
    constexpr glm::vec3 ShadowTint(0.60f, 0.50f, 0.48f);
    const Image bare = BareSkin(data, recipe);
    const Points normals = body.Normals();
    const RayCaster hairCaster(hair.surface);
    const std::vector<float> shadows = HeadShadows(body, normals, hair, hairCaster);
    const LimbShare head("Head");

    Image skin(SkinSize, SkinSize);
    body.ForEachTexel(SkinSize, [&](int x, int y, const Spot& spot) {
        glm::vec3 colour = glm::vec3(bare.At(x, y)) * glm::mix(glm::vec3(1), ShadowTint, spot.Of(shadows));
        if (head(body.influences[spot.triangle->points[0]]) > 0) {
            const glm::vec3 normal = glm::normalize(spot.Of(normals));
            // Starting 4 mm under the skin with a reach of 12 mm finds hair from 4 mm below to 8
            // mm above it, including hair that has sunk into the head.
            const float scalp = HairOpacity(hairCaster, hair, spot.Of(body.points) - normal * 0.004f, normal, 0.012f);
            colour = glm::mix(colour, Rgb(recipe.hairColour), scalp * 0.85f);
        }
        // The place is looked up on the neutral body with the same triangle and weights, so the
        // vest and shorts keep their cut on every body shape.
        const glm::vec4 cloth = BaseLayerAt(spot.Of(data.Body().points));
        skin.At(x, y) = {glm::mix(colour, glm::vec3(cloth), cloth.a), 1};
    });
    skin.FillGaps();
    return {Texture::Opaque(std::move(skin)), 0.62f};
}

Material HairMaterial(const SourceData& data, const PersonRecipe& recipe) {
    Image hair = data.Attach("hair/" + recipe.hair).Diffuse();
    const float mean = Luminance(hair.MeanColour());
    for (auto& texel : hair.Pixels()) {
        // Strands vary around the recipe's colour: one twice as bright as the mean gets 2^0.45 =
        // 1.37 times the colour, and the cap of 1.6 starts at about 2.8 times the mean.
        // Transparent texels take the plain colour, so no foreign tint shows at the edges of
        // strands.
        const float strand = glm::mix(1.0f, std::min(std::pow(Luminance(texel) / mean, 0.45f), 1.6f), texel.a);
        texel = {Rgb(recipe.hairColour) * strand, texel.a};
    }
    return {Texture::CutOut(std::move(hair)), 0.7f, 0.45f};
}

Material EyeMaterial(const SourceData& data, const PersonRecipe& recipe) {
    constexpr int Size = 256;
    constexpr float IrisRadius = 0.118f;
    constexpr float MeanIrisLuminance = 0.36f;
    constexpr glm::vec2 Irises[] = {{0.706f, 0.298f}, {0.290f, 0.708f}};
    Image eyes = data.Texture("proxies/eyes/Low-Poly/textures/brownlight_eye.png").Resized(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const glm::vec2 uv = (glm::vec2(x, y) + 0.5f) / float(Size);
            // The texture holds two irises, and the nearer centre counts.
            const float radius = std::min(glm::distance(uv, Irises[0]), glm::distance(uv, Irises[1]));
            // An iris texel with luminance 0.36 gets exactly the eye colour, and one with 0.18
            // gets half of it.
            const glm::vec3 iris = Rgb(recipe.eyeColour) * Luminance(eyes.At(x, y)) / MeanIrisLuminance;
            const float white = glm::smoothstep(IrisRadius - 0.01f, IrisRadius + 0.01f, radius);
            eyes.At(x, y) = {glm::mix(iris, glm::vec3(eyes.At(x, y)) * 1.08f, white), 1};
        }
    }
    return {Texture::Opaque(std::move(eyes)), 0.2f};
}

Material FineHairMaterial(const Attachment& hairs, glm::vec3 colour, glm::vec3 skin) {
    constexpr int Size = 128;
    Image texture = hairs.Diffuse().Resized(Size, Size);
    // An alpha of 0.5 gives 55 percent hair colour, and from about 0.91 the hair colour is full.
    // The alpha itself is kept for the cut-out.
    for (auto& texel : texture.Pixels())
        texel = {glm::mix(skin, colour, glm::clamp(texel.a * 1.1f, 0.0f, 1.0f)), texel.a};
    return {Texture::CutOut(std::move(texture)), 0.75f, 0.22f};
}

}  // namespace People
