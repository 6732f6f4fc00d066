#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// Draws a mesh with one material for each of its sub-meshes, on the layer of its scene object.
class Renderer : public SceneComponent {
public:
    /// What to draw in this frame.
    struct Geometry {
        const Mesh* mesh = nullptr;
        const GpuMesh* buffers = nullptr;  ///< Null when there is nothing.
        Mat4 localToWorld{1};
        unsigned bones = 0;  ///< The GL buffer of a skinned mesh's bone matrices.
    };

    static void Describe(Type<Renderer>& type);

    /// Changes to these reach every renderer that shares them.
    const std::vector<Ref<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> value) { materials = std::move(value); }
    /// The first of them.
    Material* SharedMaterial() const { return materials.empty() ? nullptr : materials.front().Get(); }
    void SetSharedMaterial(Material* value);
    /// The first material, after replacing it with a copy that is this renderer's own.
    Material* OwnMaterial();

    /// Needs a window.
    virtual Geometry Prepare() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<Material>> materials;
    WeakRef<Material> _ownMaterial;
};

/// Holds the mesh that the `MeshRenderer` beside it draws.
class MeshFilter final : public SceneComponent {
public:
    static void Describe(Type<MeshFilter>& type);

    Mesh* SharedMesh() const { return mesh; }
    void SetSharedMesh(Mesh* value) { mesh = value; }
    /// The mesh, after replacing it with a copy that is this filter's own.
    Mesh* OwnMesh();

private:
    void SetPrimitive(Primitive shape);

    Ref<Mesh> mesh;
    WeakRef<Mesh> _ownMesh;
};

class MeshRenderer final : public Renderer {
public:
    Geometry Prepare() override;
};

}  // namespace Mirrorling
