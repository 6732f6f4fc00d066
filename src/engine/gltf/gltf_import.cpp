/*
 * Turns a model's bytes into shared assets and builds scene objects from them. Load goes through a
 * coroutine that fetches, parses on a worker, fetches the named files and decodes on a worker;
 * LoadNow does the same in one go for a model that names no files. Both end in Adopt, which
 * replaces the meshes, textures and materials and keeps the node list. InstantiateMainScene and
 * Meshes need that result, so they first call RequireModel, which reads a content file if nothing
 * has been loaded yet.
 */
#include "engine/gltf/gltf_import.h"

#include "core/log.h"
#include "core/url.h"
#include "core/worker.h"
#include "engine/content/asset_library.h"
#include "engine/gltf/gltf_file.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "platform/image/ktx2.h"

namespace Mirrorling {
namespace {

// 4 MiB, the amount after which FetchAndImport waits for the next frame.
constexpr std::size_t kUploadBytesPerFrame = 4 << 20;

// Only notes the path. The file is read when RequireModel first needs it.
Ref<DataAsset> LoadModel(const ContentFile& file, AssetLibrary&) {
    const Ref<GltfImport> model = Create<GltfImport>();
    model->SetContentPath(file.path);
    return model;
}

// A failed download becomes an exception here, which passes through the awaiting coroutines to the
// catch in Import. The bytes are moved out of the download, so each request is to be taken once.
Task<Bytes> TakeData(DownloadProvider::Result request) {
    const std::shared_ptr<AwaitableDownload> download = co_await request;
    if (!download->Succeeded()) throw std::runtime_error(download->Error());
    co_return std::move(download->Data());
}

// The parameters are taken by value because a coroutine can outlive its caller's arguments.
// `files` points into the model, which the shared pointer keeps alive across each wait.
Task<> FetchDependencies(std::shared_ptr<GltfFile> model, std::shared_ptr<DownloadProvider> provider, std::string url) {
    auto& files = model->Dependencies();
    std::vector<std::string> urls;
    for (const auto& file : files) urls.push_back(ResolveModelUri(url, file.uri));

    // Every request is made before the first is awaited, so asking for one file does not wait for
    // another to arrive.
    std::vector<DownloadProvider::Result> requests;
    for (std::size_t i = 0; i < files.size(); ++i) {
        requests.push_back(files[i].isPicture ? provider->RequestTexture(urls[i], true) : provider->Request(urls[i]));
    }
    for (std::size_t i = 0; i < files.size(); ++i) files[i].bytes = co_await TakeData(requests[i]);
}

}  // namespace

MIRRORLING_REGISTER(GltfImport);
MIRRORLING_FILE_LOADER(".glb", LoadModel);

/// All that can be made of a model away from the main thread.
struct GltfImport::Decoded {
    // Each image gives one entry in `levels`, in the same order, so a texture's image index fits
    // both lists. The pixels are moved out, and `document.images` keeps only emptied entries.
    explicit Decoded(const GltfFile& file) : document(file.Read(Ktx2Transcoder(InstallFolder() + "/data/npm"))) {
        for (Bitmap& image : document.images) levels.push_back(Texture::WithMipmaps(std::move(image)));
    }

    GltfDocument document;
    std::vector<std::vector<Bitmap>> levels;  // by image
};

void GltfImport::Describe(Type<GltfImport>& type) {
    type.Field("file", &GltfImport::file);
}

GltfImport::GltfImport(std::shared_ptr<DownloadProvider> provider, std::unique_ptr<GltfMaterialGenerator> generator)
    : _provider(provider ? std::move(provider) : std::make_shared<DownloadProvider>()),
      _generator(generator ? std::move(generator) : std::make_unique<GltfMaterialGenerator>()) {}

// A call that joins a running load drops its own `url` and gets the result of the first one. Once
// that load has ended, a new call imports again.
Task<bool> GltfImport::Load(std::string url) {
    if (!_load.IsRunning()) _load = Import(std::move(url));
    return _load;
}

// The parsing and decoding come before any change to the members, so a model refused there leaves
// the previous one and its flags as they were.
void GltfImport::LoadNow(Bytes model) {
    GltfFile source(std::move(model));
    if (!source.Dependencies().empty()) throw std::runtime_error("The model needs other files");
    Decoded decoded(source);
    Adopt(decoded);
    _failureReason.clear();
    _done = true;
}

const std::vector<Ref<Mesh>>& GltfImport::Meshes() {
    RequireModel();
    return _meshes;
}

// Works in two passes. The renderers must wait until all the objects exist, because a skin may
// name joints anywhere in the tree, even nodes that are built after the mesh's own.
Ref<SceneObject> GltfImport::InstantiateMainScene(Transform* parent) {
    RequireModel();
    const Ref<SceneObject> scene = SceneObject::Create(_document.sceneName, parent);
    const int layer = parent ? parent->GetObject().Layer() : 0;
    scene->SetLayer(layer);

    // Indexed like the document's nodes. A node that no root leads to keeps an empty entry and
    // gets no renderer.
    std::vector<Ref<Transform>> transforms(_document.nodes.size());
    const auto build = [&](const auto& self, int index, Transform& above) -> void {
        const GltfNode& node = _document.nodes[index];
        const Ref<SceneObject> object = SceneObject::Create(node.name, &above);
        object->SetLayer(layer);
        Transform& transform = *(transforms[index] = &object->GetTransform());
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        for (int child : node.children) self(self, child, transform);
    };
    for (int root : _document.roots) build(build, root, scene->GetTransform());

    for (std::size_t node = 0; node < transforms.size(); ++node) {
        const int mesh = _document.nodes[node].mesh;
        if (transforms[node] && mesh >= 0) AddRenderer(transforms[node]->GetObject(), mesh, transforms);
    }
    return scene;
}

Task<bool> GltfImport::Import(std::string url) {
    // The coroutine holds a reference to its own importer, which could otherwise vanish during a
    // wait.
    const Ref<GltfImport> keepAlive = this;
    _done = false;
    _failureReason.clear();
    try {
        co_await FetchAndImport(url);
    } catch (const std::exception& failure) {
        _failureReason = failure.what();
        Log::Error("The model {} cannot be imported: {}", WithoutQuery(url), _failureReason);
    }
    _done = true;
    co_return !LoadingError();
}

Task<> GltfImport::FetchAndImport(std::string url) {
    const std::shared_ptr<AwaitableDownload> download = co_await _provider->Request(url);
    if (!download->Succeeded()) throw std::runtime_error(download->Error());
    // The files can be fetched only after this first worker step, since the parsed model is what
    // names them.
    const auto source = co_await RunOnWorker(
        [bytes = std::move(download->Data())]() mutable { return std::make_shared<GltfFile>(std::move(bytes)); });
    co_await FetchDependencies(source, _provider, url);
    const auto decoded = co_await RunOnWorker([source] { return std::make_shared<Decoded>(*source); });
    Adopt(*decoded);

    // Sent a little at a time now, the textures do not stall the frame that first shows the model.
    if (!GlContext::Exists()) co_return;
    // `sent` counts the bytes of the current frame across textures. If Upload sends all it may,
    // textures of 3 and 2 MiB go as 3 + 1 MiB, a wait, then the last 1 MiB.
    std::size_t sent = 0;
    // Loops over a copy, as another import could replace `_textures` while this one waits for a
    // frame.
    for (const Ref<Texture>& texture : std::vector(_textures)) {
        while (texture && (sent += texture->Upload(kUploadBytesPerFrame - sent)) >= kUploadBytesPerFrame) {
            co_await NextFrame();
            sent = 0;
        }
    }
}

// The document is moved first because all the loops below read it, and the textures come before
// the materials, which are generated from them.
void GltfImport::Adopt(Decoded& decoded) {
    _document = std::move(decoded.document);
    _meshes.clear();
    for (GltfMesh& mesh : _document.meshes) {
        // Only the geometry leaves the document. The joints, blend weights and material indices
        // stay there for AddRenderer.
        _meshes.emplace_back(Create<Mesh>(std::move(mesh.data)))->SetName(mesh.name);
    }

    // Textures of one image are one asset, sampled as the first of them says.
    std::vector<Ref<Texture>> byImage(decoded.levels.size());
    _textures.clear();
    for (const GltfTexture& texture : _document.textures) {
        // Textures with the images 0, 0 and -1 give the same asset twice and then null. The check
        // also keeps the levels from being moved out a second time.
        if (texture.image >= 0 && !byImage[texture.image]) {
            byImage[texture.image] = Create<Texture>(std::move(decoded.levels[texture.image]));
            byImage[texture.image]->SetSampling(texture.sampling);
        }
        // The null keeps later textures at the indices that the materials use.
        _textures.push_back(texture.image < 0 ? nullptr : byImage[texture.image]);
    }

    _materials.clear();
    for (const GltfMaterial& material : _document.materials) {
        _materials.push_back(_generator->GenerateMaterial(material, _textures));
    }
}

// A content model is read once. If LoadNow throws, `_done` stays false and the next use tries
// again. A file found under the name `file` goes before the content path.
void GltfImport::RequireModel() {
    if (!_done && IsFromContent()) {
        const ContentFile* named = AssetLibrary::OfApp().FindFile(file);
        if (!named && _contentPath.empty()) throw std::runtime_error("There is no model file " + file);
        LoadNow(ReadBytes(named ? named->path : _contentPath));
    }
    if (!_done || LoadingError()) throw std::logic_error("No model has been imported");
}

void GltfImport::AddRenderer(SceneObject& object, int mesh, const std::vector<Ref<Transform>>& nodes) {
    const GltfMesh& source = _document.meshes[mesh];
    std::vector<Ref<Material>> materials;
    for (int material : source.materials) {
        // Made for the first primitive without a material, then shared by all later ones.
        if (material < 0 && !_defaultMaterial) _defaultMaterial = _generator->GetDefaultMaterial();
        materials.push_back(material < 0 ? _defaultMaterial : _materials[material]);
    }
    // Blend weights need the skinned renderer too, so a mesh with morph targets but no joints gets
    // one with an empty bone list.
    if (source.joints.empty() && source.blendWeights.empty()) {
        object.AddComponent<MeshFilter>()->SetSharedMesh(_meshes[mesh]);
        object.AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return;
    }

    const Ref<SkinnedMeshRenderer> renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(_meshes[mesh]);
    renderer->SetSharedMaterials(std::move(materials));
    std::vector<Ref<Transform>> bones;
    // The order must stay that of the skin's joints, as the vertices name bones by their place in
    // it.
    for (int joint : source.joints) bones.push_back(nodes[joint]);
    renderer->SetBones(std::move(bones));
    if (source.skeletonRoot >= 0) renderer->SetRootBone(nodes[source.skeletonRoot]);
    for (std::size_t shape = 0; shape < source.blendWeights.size(); ++shape) {
        // ReadGltfMesh has already brought these to the scale where 100 is full.
        renderer->SetBlendShapeWeight(shape, source.blendWeights[shape]);
    }
}

}  // namespace Mirrorling
