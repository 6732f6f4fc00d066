#pragma once

#include "engine/render/skinned_mesh_renderer.h"

namespace Mirrorling {

/// What the components share that hold a template mesh with the face's blend shapes and are given meshes to match it.
class BlendShapeReceiver : public SceneComponent {
public:
    static void Describe(Type<BlendShapeReceiver>& type);

    /// Warns when the mesh has another number of vertices than the template.
    void PrepareModel(Mesh& mesh);
    /// With the first skinned mesh of a loaded model, which becomes the current skin.
    void PrepareModel(const Transform* model);
    void Blend() { PrepareModel(*_receiverMesh); }

protected:
    virtual void OnMatchingMesh(Mesh& /*mesh*/) {}

    Ref<Mesh> _copyMesh;
    Ref<SkinnedMeshRenderer> _curSkin;

private:
    void OnStart() override;

    Ref<Mesh> _receiverMesh;
    bool blendOnStart = false;
};

/// Copies the template's blend shapes onto meshes, and so onto every instance of their models.
class CopyBlendShapes final : public BlendShapeReceiver {
public:
    /// Shapes that the mesh has already are left as they are.
    void CopyBlends(Mesh& mesh) const;

private:
    void OnMatchingMesh(Mesh& mesh) override { CopyBlends(mesh); }
};

}  // namespace Mirrorling
