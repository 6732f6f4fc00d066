/*
 * Builds a mesh of flat square patches on the ground beneath certain bones of skinned figures.
 * Prepare gathers them anew on each call from the current scene's renderers on this object's
 * layer, and the object's own height serves as the ground. The mesh and material come from
 * OnCreate, which has to run first.
 */
#include "engine/render/ground_shadow.h"

#include <algorithm>

#include "core/maths_coding.h"
#include "engine/render/render_scene.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {
namespace {

/// Lengths are metres on a figure of life size.
struct Caster {
    // Compared with the end of the bone's name, so "Foot" matches both a LeftFoot and a RightFoot.
    std::string_view boneSuffix;
    // Half the side of the square patch.
    float radius;
    float strength;
    float reach;  // the height at which it has faded away
};

// The hips must stay first, since FindHips reads entry 0.
constexpr Caster kCasters[] = {
    {"Hips", 0.62f, 0.3f, 3.0f},      {"Head", 0.5f, 0.3f, 1.2f},  {"Foot", 0.2f, 0.34f, 0.6f},
    {"ToeBase", 0.16f, 0.32f, 0.35f}, {"Hand", 0.2f, 0.35f, 0.5f},
};
constexpr float kLift = 0.002f;  // keeps the shadow clear of a floor at the same height

void AddPatch(MeshData& mesh, Vec3 center, float radius, float strength) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        // Maps uv from 0..1 to -1..1: with a radius of 0.2, the corner at uv (0, 1) lies at x -0.2
        // and z +0.2 from the centre.
        mesh.positions.push_back(center + Vec3(uv.x * 2 - 1, 0, uv.y * 2 - 1) * radius);
        mesh.uv.push_back(uv);
        mesh.colors.emplace_back(1, 1, 1, strength);
    }
    // Both triangles run clockwise seen from above, the winding that Draw treats as the front.
    for (std::uint32_t corner : {0, 2, 3, 0, 3, 1}) mesh.triangles.push_back(first + corner);
}

void AddFigure(MeshData& mesh, const SkinnedMeshRenderer& figure, float ground) {
    // The length of the figure's y axis in world space, which adapts the life-size lengths in the
    // table to a smaller or larger figure.
    const float scale = glm::length(Vec3(figure.GetTransform().LocalToWorld()[1]));
    for (const Transform* bone : figure.Bones()) {
        for (const Caster& caster : kCasters) {
            if (!bone || !bone->Name().ends_with(caster.boneSuffix)) continue;
            const Vec3 position = bone->Position();
            // 1 at the ground or below it, 0 at the caster's reach. A foot 0.15 above the ground
            // at scale 1 gives 1 - 0.15 / 0.6 = 0.75.
            const float nearness = Clamp01(1 - (position.y - ground) / (caster.reach * scale));
            // Written as a negation so that NaN is skipped too.
            if (!(nearness > 0)) continue;
            // The patch widens and fades as the bone rises: at a nearness of 0.75, a foot's radius
            // is 0.2 * 1.075 = 0.215 and its strength 0.34 * 0.75 = 0.255.
            AddPatch(mesh, {position.x, ground + kLift * scale, position.z},
                     caster.radius * scale * (1.3f - 0.3f * nearness), caster.strength * nearness);
        }
    }
}

const Transform* FindHips(const SkinnedMeshRenderer& figure) {
    for (const Transform* bone : figure.Bones()) {
        if (bone && bone->Name().ends_with(kCasters[0].boneSuffix)) return bone;
    }
    return nullptr;
}

}  // namespace

MIRRORLING_REGISTER(GroundShadow);

void GroundShadow::Describe(Type<GroundShadow>& type) {
    type.Field("color", &GroundShadow::color);
}

void GroundShadow::OnCreate() {
    _patches = Create<Mesh>();
    const Ref<Material> material = Create<Material>(Shader::Find("GroundShadow"));
    material->SetMainColor(color);
    SetSharedMaterial(material);
}

Renderer::Geometry GroundShadow::Prepare() {
    MeshData patches;
    std::vector<const Transform*> skeletons;
    for (const Renderer* renderer : RenderScene::Current().renderers) {
        const auto* figure = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
        const Transform* hips =
            figure && figure->GetObject().Layer() == GetObject().Layer() ? FindHips(*figure) : nullptr;
        // Several meshes can share one skeleton, such as a body and its clothes. The hips stand
        // for the skeleton, so its patches are added once and do not darken each other.
        if (!hips || std::ranges::count(skeletons, hips) > 0) continue;
        skeletons.push_back(hips);
        AddFigure(patches, *figure, GetTransform().Position().y);
    }
    // Geometry without buffers makes the camera pass skip this renderer.
    if (patches.positions.empty()) return {};
    _patches->Edit() = std::move(patches);
    return {_patches, _patches->Gpu()};
}

}  // namespace Mirrorling
