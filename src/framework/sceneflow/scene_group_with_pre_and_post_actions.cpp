/*
 * Runs one scene through pre-actions, load, optional activation and post-actions, and can swap it
 * for another while the group is in use. Execute does the run; Replace changes the name and, for
 * an added scene, lets SwapScenes load the new one before the old one goes. Cancel and Replace
 * can't stop a load, so they only change state, which the coroutines compare after each wait.
 */
#include "framework/sceneflow/scene_group_with_pre_and_post_actions.h"

#include <stdexcept>

#include "framework/sceneflow/scene_loader.h"
#include "framework/sceneflow/scene_loading_utils.h"

namespace Tessaro::Screenplay {

using Group = SceneGroupWithPreAndPostActions;

MIRRORLING_REGISTER(SceneGroupWithPreAndPostActions);

void Group::Describe(Type<Group>& type) {
    type.Field("preActions", &Group::preActions).Field("preReplaceActions", &Group::preReplaceActions);
    type.Field("repeatPreActionsWhenReplaced", &Group::repeatPreActionsWhenReplaced);
    type.Field("operation", &Group::operation).Field("active", &Group::active);
    type.Field("postActions", &Group::postActions);
    type.Method("Execute", &Group::Execute).Method("Replace", &Group::Replace).Method("Cancel", &Group::Cancel);
}

Task<> Group::Execute() {
    RaisePreActions();
    _canceled = false;
    _executed = true;

    // The loader keeps the name it began with, even if a replacement changes SceneName meanwhile,
    // and lives in this coroutine until its load has ended.
    const std::unique_ptr<SceneLoader> loader = SceneLoader::For(SceneName(), OnLoadingProgress);
    const Task<> load = StartLoad(*loader);
    // A load that had nothing to do must not hide an earlier one that is still in flight.
    if (load.IsRunning()) _execution = load;
    co_await load;

    // If Hall is replaced by Cellar while loading, the loader still says Hall, so Hall is removed
    // here and its post-actions don't run.
    if (_canceled || SceneName() != loader->Id()) {
        SceneLoadingUtils::RemoveScene(loader->Id());
        co_return;
    }
    // After a replacement, SwapScenes activates the scene once the old one has been removed.
    if (active && !_replaced) {
        SceneLoadingUtils::ActivateScene(SceneName());
        co_await NextFrame();
    }
    postActions.Invoke(std::string(SceneName()));
}

void Group::RaisePreActions() {
    if (repeatPreActionsWhenReplaced || !_replaced) preActions.Invoke(std::string(SceneName()));
    if (_replaced) preReplaceActions.Invoke(std::string(SceneName()));
}

Task<> Group::StartLoad(SceneLoader& loader) const {
    switch (operation) {
        case SceneOperation::Add: return loader.AddScene();
        case SceneOperation::Load: return loader.LoadScene();
        case SceneOperation::Reload: return loader.ReloadScene();
    }
    throw std::out_of_range("The operation of the scene group " + Name() + " is out of range");
}

void Group::Replace(std::string newSceneId) {
    if (newSceneId == SceneName()) {
        // Asking again for a scene that failed to load tries again.
        if (_executed && _replaced && !SceneLoadingUtils::IsLoad(newSceneId)) Execute();
        return;
    }
    std::string oldScene = SceneName();
    _oldScenes.push_back(oldScene);
    _scene = std::move(newSceneId);
    // Otherwise only the name changes, and the next Execute loads the new scene.
    if (_executed && operation == SceneOperation::Add) SwapScenes(std::move(oldScene), SceneName());
}

Task<> Group::SwapScenes(std::string oldScene, std::string newScene) {
    // Only the newest replacement goes on after the wait. If Hall is still loading when Cellar and
    // then Attic are asked for, the swap to Cellar just removes Hall, and the swap to Attic loads.
    if (_execution.IsRunning()) {
        co_await _execution;
        if (_canceled || SceneName() != newScene) co_return UnloadReplaced(oldScene);
    }
    // Has to be set before Execute, which chooses its pre-actions by it and leaves out the
    // activation.
    _replaced = true;
    co_await Execute();
    UnloadReplaced(oldScene);
    if (!_canceled && active) SceneLoadingUtils::ActivateScene(SceneName());
}

void Group::UnloadReplaced(const std::string& oldScene) {
    std::erase(_oldScenes, oldScene);
    // A later replacement may have gone back to it.
    if (_canceled || oldScene != SceneName()) SceneLoadingUtils::RemoveScene(oldScene);
}

void Group::Cancel() {
    _executed = false;
    _replaced = false;
    _canceled = true;
    // This has no effect on a scene that is still loading; Execute removes that one when it sees
    // the flag.
    if (operation != SceneOperation::Reload) SceneLoadingUtils::RemoveScene(SceneName());
    for (const std::string& scene : std::exchange(_oldScenes, {})) SceneLoadingUtils::RemoveScene(scene);
}

}  // namespace Tessaro::Screenplay
