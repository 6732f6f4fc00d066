#pragma once

#include <vector>

#include "engine/scene/engine_event.h"
#include "framework/sceneflow/scene_action_group.h"

namespace Tessaro::Screenplay {

class SceneLoader;

enum class SceneOperation {
    Add,
    Load,    ///< Closes every other scene.
    Reload,  ///< Stays loaded when the group is cancelled.
};

/// One scene, named like this asset until it is replaced, with actions that get the scene's name. A cancel or a
/// replacement during a load takes effect when the load ends.
class SceneGroupWithPreAndPostActions final : public ISceneActionGroup {
public:
    static void Describe(Type<SceneGroupWithPreAndPostActions>& type);

    const std::string& SceneName() const { return _scene.empty() ? Name() : _scene; }
    bool Replaced() const { return _replaced; }

    Task<> Execute() override;
    void Replace(std::string newSceneId) override;
    void Cancel() override;

private:
    void RaisePreActions();
    Task<> StartLoad(SceneLoader& loader) const;
    Task<> SwapScenes(std::string oldScene, std::string newScene);
    void UnloadReplaced(const std::string& oldScene);

    EngineEvent<std::string> preActions;
    bool repeatPreActionsWhenReplaced = false;
    EngineEvent<std::string> preReplaceActions;
    SceneOperation operation = SceneOperation::Add;
    bool active = false;
    EngineEvent<std::string> postActions;

    std::string _scene;
    bool _canceled = false;
    bool _executed = false;
    bool _replaced = false;
    Task<> _execution;
    std::vector<std::string> _oldScenes;  // replaced, and not yet unloaded
};

}  // namespace Tessaro::Screenplay
