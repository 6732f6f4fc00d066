#pragma once

#include "engine/gltf/download.h"
#include "engine/gltf/gltf_material_generator.h"
#include "engine/render/mesh.h"

namespace Mirrorling {

class SceneObject;
class Transform;

/// Imports one glTF 2.0 model and holds its meshes, materials and textures, which all its instances share.
/// Content names one by the path of a .glb file, or declares one with the field `file`. Such an importer reads its
/// file on first use, on the main thread.
class GltfImport : public DataAsset {
public:
    static void Describe(Type<GltfImport>& type);

    /// Where either is null, the plain one is used.
    explicit GltfImport(std::shared_ptr<DownloadProvider> provider = nullptr,
                        std::unique_ptr<GltfMaterialGenerator> generator = nullptr);

    /// Fetches and imports the model, with the slow work off the main thread. A failure is logged and gives false.
    /// A call made while a load runs joins that load.
    Task<bool> Load(std::string url);
    /// Imports a model that needs no other file, before returning. Throws with the reason.
    void LoadNow(Bytes model);

    /// Makes it an importer of a file of the content; `path` is where that lies on disk.
    void SetContentPath(std::string path) { _contentPath = std::move(path); }
    bool IsFromContent() const { return !file.empty() || !_contentPath.empty(); }
    /// Whether the last load has ended, well or not.
    bool LoadingDone() const { return _done; }
    bool LoadingError() const { return !_failureReason.empty(); }
    const std::string& FailureReason() const { return _failureReason; }

    const std::vector<Ref<Mesh>>& Meshes();
    /// Builds the main scene as one new child of `parent`. Throws unless a model has been imported.
    Ref<SceneObject> InstantiateMainScene(Transform* parent);

private:
    struct Decoded;

    Task<bool> Import(std::string url);
    Task<> FetchAndImport(std::string url);
    void Adopt(Decoded& decoded);
    void RequireModel();
    void AddRenderer(SceneObject& object, int mesh, const std::vector<Ref<Transform>>& nodes);

    std::string file;
    std::string _contentPath;
    std::shared_ptr<DownloadProvider> _provider;
    std::unique_ptr<GltfMaterialGenerator> _generator;
    Task<bool> _load;
    bool _done = false;
    std::string _failureReason;

    GltfDocument _document;  // its geometry and pixels have moved into the assets below
    std::vector<Ref<Mesh>> _meshes;
    std::vector<Ref<Texture>> _textures;
    std::vector<Ref<Material>> _materials;
    Ref<Material> _defaultMaterial;
};

}  // namespace Mirrorling
