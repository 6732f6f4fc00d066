/*
 * Keeps the list of enabled renderers up to date and gives each one its materials and mesh.
 * Materials and meshes are shared until `OwnMaterial` or `OwnMesh` swaps in a clone.
 */
#include "engine/render/renderer.h"

#include "engine/render/render_scene.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

MIRRORLING_REGISTER(Renderer);
MIRRORLING_REGISTER(MeshFilter);
MIRRORLING_REGISTER(MeshRenderer);

void Renderer::Describe(Type<Renderer>& type) {
    // The list comes second so that it has the last word in a copy.
    type.Property(
        "material", [](const Renderer& self) { return Ref<Material>(self.SharedMaterial()); },
        &Renderer::SetSharedMaterial);
    type.Field("materials", &Renderer::materials);
}

void Renderer::SetSharedMaterial(Material* value) {
    if (materials.empty()) materials.emplace_back();
    materials.front() = value;
}

Material* Renderer::OwnMaterial() {
    // Clones only when the current material is not the clone made earlier, so repeated calls
    // return the same one. Setting another shared material leads to a new clone at the next call,
    // and null stays null.
    if (SharedMaterial() && SharedMaterial() != _ownMaterial.Get()) {
        _ownMaterial = materials.front() = Clone(*SharedMaterial());
    }
    return SharedMaterial();
}

void Renderer::OnEnable() {
    RenderScene::Current().renderers.push_back(this);
}

void Renderer::OnDisable() {
    std::erase(RenderScene::Current().renderers, this);
}

void MeshFilter::Describe(Type<MeshFilter>& type) {
    // Reads as `None`, which `SetPrimitive` ignores, so writing back a value that was read leaves
    // the mesh alone.
    type.Property("primitive", [](const MeshFilter&) { return Primitive::None; }, &MeshFilter::SetPrimitive);
    type.Field("mesh", &MeshFilter::mesh);
}

Mesh* MeshFilter::OwnMesh() {
    if (mesh && mesh.Get() != _ownMesh.Get()) _ownMesh = mesh = Clone(*mesh);
    return mesh;
}

void MeshFilter::SetPrimitive(Primitive shape) {
    if (shape != Primitive::None) mesh = Mesh::Of(shape);
}

Renderer::Geometry MeshRenderer::Prepare() {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) return {};
    return {mesh, mesh->Gpu(), GetTransform().LocalToWorld()};
}

}  // namespace Mirrorling
