/*
 * Records the texture coordinates of one glTF model by triangle and writes them into another as
 * `uv2`. `Run` goes through both steps at the start, and each can also be called by itself;
 * `uvData` carries the faces between them. Triangles are matched by index alone, so the two models
 * must list them in the same order.
 */
#include "core/log.h"
#include "engine/gltf/gltf_asset.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "tryon/overlay/uv_source_data.h"

namespace Vorn::VTO {

/// An authoring tool: records the template faces of one model, and tries them on another.
class UvTransfer final : public SceneComponent {
public:
    static void Describe(Type<UvTransfer>& type);

private:
    // Lies outside the 0 to 1 range of a texture, which sets untouched vertices apart from mapped
    // ones.
    static constexpr Vec2 kUnreached{-1, -1};
    static constexpr const char* kExamplePath = "file:///path/to/file.gltf";

    void OnStart() override { Run(); }
    Routine<> Run();
    Routine<> SaveUv();
    Routine<> Test();
    static void AddUvChannel(MeshData& mesh, const UvSourceData& data);

    Ref<GltfAsset> source;
    std::string sourcePath = kExamplePath;
    bool reloadSourceUv = false;
    Ref<UvSourceData> uvData;
    Ref<GltfAsset> destination;
    std::string desPath = kExamplePath;
    bool applyTestMaterial = false;
    Ref<Material> uv2Material;
};

MIRRORLING_REGISTER(UvTransfer);

void UvTransfer::Describe(Type<UvTransfer>& type) {
    type.Field("source", &UvTransfer::source).Field("sourcePath", &UvTransfer::sourcePath);
    type.Field("reloadSourceUv", &UvTransfer::reloadSourceUv).Field("uvData", &UvTransfer::uvData);
    type.Field("destination", &UvTransfer::destination).Field("desPath", &UvTransfer::desPath);
    type.Field("applyTestMaterial", &UvTransfer::applyTestMaterial).Field("uv2Material", &UvTransfer::uv2Material);
    type.Method("Run", &UvTransfer::Run).Method("SaveUv", &UvTransfer::SaveUv).Method("Test", &UvTransfer::Test);
}

Routine<> UvTransfer::Run() {
    // Awaited so that `Test` sees the new faces. If the source fails to load, `Test` goes on with
    // the faces already in `uvData`.
    if (reloadSourceUv) co_await SaveUv();
    co_await Test();
}

Routine<> UvTransfer::SaveUv() {
    if (!co_await source->Load(sourcePath)) co_return;
    const MeshData& mesh = source->CurrentScene()->GetComponentInChildren<MeshFilter>()->SharedMesh()->Data();
    std::vector<UvFace> faces(mesh.triangles.size() / 3);
    for (std::size_t corner = 0; corner < faces.size() * 3; ++corner) {
        // Storing coordinates by corner frees the record from the source's vertex numbering.
        // Corner 7, for example, goes to face 2, corner 1.
        faces[corner / 3].uv[corner % 3] = mesh.uv.at(mesh.triangles[corner]);
    }
    // Assigned only once complete, so an index that `at` rejects leaves the old faces in place.
    uvData->faces = std::move(faces);
}

Routine<> UvTransfer::Test() {
    if (!co_await destination->Load(desPath)) co_return;
    SceneObject& model = *destination->CurrentScene();
    AddUvChannel(model.GetComponentInChildren<MeshFilter>()->OwnMesh()->Edit(), *uvData);
    if (applyTestMaterial) model.GetComponentInChildren<Renderer>()->SetSharedMaterial(uv2Material);
}

void UvTransfer::AddUvChannel(MeshData& mesh, const UvSourceData& data) {
    // Only a warning: with fewer faces, vertices that none reaches get `kUnreached`, while with
    // more faces `WriteUv2` throws.
    if (data.faces.size() != mesh.triangles.size() / 3) {
        Log::Warning("Source and Target meshes has different count of triangles");
    }
    WriteUv2(mesh, data.faces, kUnreached);
}

}  // namespace Vorn::VTO
