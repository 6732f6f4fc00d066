/*
 * Places a model's main scene under this component's transform, either on creation, from an
 * importer that came with content, or after a load, once the scene shown before is destroyed.
 */
#include "engine/gltf/gltf_asset.h"

#include "engine/scene/scene_object.h"

namespace Mirrorling {

MIRRORLING_REGISTER(GltfAsset);

void GltfAsset::Describe(Type<GltfAsset>& type) {
    type.Field("importer", &GltfAsset::importer).Field("currentScene", &GltfAsset::currentScene);
    type.Method("Load", &GltfAsset::Load).Method("ClearScenes", &GltfAsset::ClearScenes);
}

Task<bool> GltfAsset::Load(std::string url) {
    const Ref<GltfImport> started = importer = Create<GltfImport>();
    // A second load may replace the importer during the wait; the first then gives false and
    // leaves the scene alone.
    if (!co_await started->Load(url) || IsDestroyed() || importer.Get() != started.Get()) co_return false;
    ClearScenes();
    InstantiateMainScene();
    co_return true;
}

SceneObject* GltfAsset::CurrentScene() const {
    return currentScene;
}

void GltfAsset::InstantiateMainScene() {
    currentScene = importer->InstantiateMainScene(&GetTransform());
}

void GltfAsset::ClearScenes() {
    Destroy(std::exchange(currentScene, nullptr));
}

void GltfAsset::OnCreate() {
    if (importer && importer->IsFromContent() && !currentScene) InstantiateMainScene();
}

}  // namespace Mirrorling
