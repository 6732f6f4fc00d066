/*
 * Loads a scene from the app's own content or from remote content, with one shared procedure for
 * both. Load starts the operation through the derived class, lists the name as loading, reports
 * progress once a frame and marks the end. The list is what keeps a second loader from starting
 * the same scene.
 */
#include "framework/sceneflow/scene_loader.h"

#include "core/log.h"
#include "engine/remote/remote_content_system.h"
#include "framework/sceneflow/scene_loading_utils.h"

namespace Tessaro::Screenplay {

std::unique_ptr<SceneLoader> SceneLoader::For(std::string id, CallbackList<float> onLoadingProgress) {
    if (SceneLoadingUtils::IsSceneRemote(id)) return std::make_unique<RemoteSceneLoader>(id, onLoadingProgress);
    return std::make_unique<BuildInSceneLoader>(id, onLoadingProgress);
}

SceneLoader::SceneLoader(std::string id, CallbackList<float> onLoadingProgress)
    : _id(std::move(id)), _onLoadingProgress(std::move(onLoadingProgress)) {}

Task<> SceneLoader::ReloadScene() {
    // Without the removal, Load would find the scene listed and return at once.
    SceneLoadingUtils::RemoveScene(_id);
    co_await NextFrame();
    co_await AddScene();
}

Task<> SceneLoader::Load(LoadMode mode) {
    if (SceneLoadingUtils::IsLoad(_id)) co_return;
    // Starting comes before listing, so a start that throws leaves no name behind as loading.
    const std::shared_ptr<const SceneLoad> load = Start(mode);
    SceneLoadingUtils::AddLoadingScene(_id);
    while (!load->done) {
        Report(load->progress);
        co_await NextFrame();
    }
    // Failed loads end here too. With no scene to be found, the name then no longer counts as
    // loaded and can be tried again.
    SceneLoadingUtils::EndLoading(_id);
    if (!load->error.empty()) Log::Error("Can't load the scene {}: {}", _id, load->error);
    Report(1);
}

void SceneLoader::Report(float progress) const {
    // A failing observer must not leave the scene listed as loading for ever.
    Log::Guard([&] { _onLoadingProgress(progress); });
}

std::shared_ptr<const SceneLoad> BuildInSceneLoader::Start(LoadMode mode) {
    return SceneManager::Current().Load(Id(), mode);
}

std::shared_ptr<const SceneLoad> RemoteSceneLoader::Start(LoadMode mode) {
    return RemoteContentSystem::Current().LoadScene(Id(), mode);
}

}  // namespace Tessaro::Screenplay
