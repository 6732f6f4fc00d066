#pragma once

#include "engine/render/gl/gl_object.h"
#include "engine/render/renderer.h"

namespace Mirrorling {

class Transform;

/// Draws a mesh that follows bones and blend shapes. With bones, its own transform does not count.
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    Mesh* SharedMesh() const { return mesh; }
    void SetSharedMesh(Mesh* value) { mesh = value; }
    /// Bone i goes with the mesh's bind pose i. Vertices of a missing bone stay with the renderer's transform.
    const std::vector<Ref<Transform>>& Bones() const { return bones; }
    void SetBones(std::vector<Ref<Transform>> value) { bones = std::move(value); }
    const Ref<Transform>& RootBone() const { return rootBone; }
    void SetRootBone(Ref<Transform> value) { rootBone = std::move(value); }

    /// From 0 to 100. Negative indices are ignored.
    float BlendShapeWeight(int shape) const;
    void SetBlendShapeWeight(int shape, float weight);

    /// Where the vertices are in the world now, worked out on the processor.
    std::vector<Vec3> BakePositions() const;

    Geometry Prepare() override;

private:
    /// This renderer's own buffers, and what their vertices were made from.
    struct Blended;

    bool IsSkinned() const;
    std::vector<Mat4> BoneMatrices() const;
    void ApplyBlendShapes(std::vector<Vec3>& positions, std::vector<Vec3>& normals) const;
    const GpuMesh* BlendedBuffers();

    Ref<Mesh> mesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    std::vector<float> blendShapeWeights;
    GlObject _boneBuffer;
    std::unique_ptr<Blended> _blended;
};

}  // namespace Mirrorling
