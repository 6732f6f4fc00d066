/*
 * Prepares a mesh for drawing with blend shapes applied on the processor and bone matrices passed
 * in a uniform buffer. `Prepare` uses the mesh's shared buffers until a blend weight is other than
 * zero, then this renderer's own from `BlendedBuffers`. `BakePositions` follows the same steps
 * wholly on the processor, and both take their matrices from `BoneMatrices`.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/gl/gpu_mesh.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

MIRRORLING_REGISTER(SkinnedMeshRenderer);

struct SkinnedMeshRenderer::Blended {
    GpuMesh buffers;
    WeakRef<Mesh> mesh;
    std::uint64_t revision;
    std::vector<float> weights;
};

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Extends<Renderer>().Field("mesh", &SkinnedMeshRenderer::mesh);
    type.Field("bones", &SkinnedMeshRenderer::bones).Field("rootBone", &SkinnedMeshRenderer::rootBone);
    type.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;

// Defined here because `_blended` can only be destroyed where `Blended` is complete.
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

float SkinnedMeshRenderer::BlendShapeWeight(int shape) const {
    return shape >= 0 && shape < std::ssize(blendShapeWeights) ? blendShapeWeights[shape] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int shape, float weight) {
    if (shape < 0) return;
    // Shapes skipped over by the growth get weight 0.
    if (shape >= std::ssize(blendShapeWeights)) blendShapeWeights.resize(shape + 1);
    blendShapeWeights[shape] = weight;
}

std::vector<Vec3> SkinnedMeshRenderer::BakePositions() const {
    if (!mesh) return {};
    std::vector<Vec3> positions = mesh->Data().positions, noNormals;
    ApplyBlendShapes(positions, noNormals);

    const bool isSkinned = IsSkinned();
    // Without skinning, one matrix with full weight takes the place of the bones, so the loop
    // below serves both cases.
    const std::vector<Mat4> matrices = isSkinned ? BoneMatrices() : std::vector{GetTransform().LocalToWorld()};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const BoneWeight weight = isSkinned ? mesh->Data().boneWeights.at(i) : BoneWeight{.weights = {1, 0, 0, 0}};
        Vec4 sum;
        for (int k = 0; k < 4; ++k) sum += matrices.at(weight.bones[k]) * Vec4(positions[i], 1) * weight.weights[k];
        positions[i] = sum;
    }
    return positions;
}

Renderer::Geometry SkinnedMeshRenderer::Prepare() {
    if (!mesh || !mesh->Gpu()) return {};
    const bool isBlended = std::ranges::any_of(blendShapeWeights, [](float weight) { return weight != 0; });
    Geometry geometry{mesh, isBlended ? BlendedBuffers() : mesh->Gpu(), GetTransform().LocalToWorld()};
    if (!IsSkinned()) return geometry;

    std::array<glm::mat3x4, kMaxBones> rows;
    const std::vector<Mat4> matrices = BoneMatrices();
    // Transposing and keeping three columns stores the top three rows of each matrix, 48 bytes
    // instead of 64. The row left out is 0, 0, 0, 1 for an affine transform. Matrices beyond
    // `kMaxBones` are not uploaded.
    for (std::size_t i = 0; i < std::min(matrices.size(), rows.size()); ++i) rows[i] = glm::transpose(matrices[i]);
    if (!_boneBuffer) _boneBuffer = GlObject(GlObject::Kind::Buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, _boneBuffer.Name());
    glBufferData(GL_UNIFORM_BUFFER, sizeof rows, rows.data(), GL_STREAM_DRAW);
    geometry.bones = _boneBuffer.Name();
    return geometry;
}

// Needs a mesh; callers check for one first.
bool SkinnedMeshRenderer::IsSkinned() const {
    return !bones.empty() && !mesh->Data().boneWeights.empty() && !mesh->Data().bindPoses.empty();
}

std::vector<Mat4> SkinnedMeshRenderer::BoneMatrices() const {
    const std::vector<Mat4>& bindPoses = mesh->Data().bindPoses;
    // Every entry starts as the renderer's transform, without a bind pose. With three bind poses
    // and two bones, the third matrix keeps that value, as does the matrix of a null bone.
    std::vector<Mat4> matrices(bindPoses.size(), GetTransform().LocalToWorld());
    for (std::size_t i = 0; i < std::min(bones.size(), bindPoses.size()); ++i) {
        if (bones[i]) matrices[i] = bones[i]->LocalToWorld() * bindPoses[i];
    }
    return matrices;
}

void SkinnedMeshRenderer::ApplyBlendShapes(std::vector<Vec3>& positions, std::vector<Vec3>& normals) const {
    const MeshData& data = mesh->Data();
    for (std::size_t shape = 0; shape < std::min(blendShapeWeights.size(), data.blendShapes.size()); ++shape) {
        data.ApplyBlendShape(shape, blendShapeWeights[shape], positions, normals);
    }
}

const GpuMesh* SkinnedMeshRenderer::BlendedBuffers() {
    // Another mesh or a new revision makes the copied vertices stale, so the buffers are built
    // afresh. The new object has no weights yet, so the comparison below fails and the shapes are
    // applied to it.
    if (!_blended || _blended->mesh.Get() != mesh.Get() || _blended->revision != mesh->Revision()) {
        _blended = std::make_unique<Blended>(GpuMesh(mesh->Data()), mesh, mesh->Revision());
    }
    if (_blended->weights != blendShapeWeights) {
        _blended->weights = blendShapeWeights;
        // Starts from the mesh's own vertices each time, so that earlier weights do not add up.
        std::vector<Vec3> positions = mesh->Data().positions, normals = mesh->Data().normals;
        ApplyBlendShapes(positions, normals);
        _blended->buffers.ReplaceShape(positions, normals);
    }
    return &_blended->buffers;
}

}  // namespace Mirrorling
