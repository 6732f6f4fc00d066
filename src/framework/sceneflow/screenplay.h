#pragma once

#include "engine/scene/engine_event.h"
#include "framework/sceneflow/scene_action_group.h"

namespace Tessaro::Screenplay {

/// Scene groups that are executed and cancelled together. A nested asset of another kind throws when it is reached.
class Screenplay final : public RootDataAsset {
public:
    static void Describe(Type<Screenplay>& type);

    bool Executed() const { return _executed; }

    /// Starts the groups side by side, and counts as executed at once.
    void Execute();
    /// Starts the groups side by side, and counts as executed when all are done.
    Task<> ExecuteTask();
    /// Takes "GROUP=NEW_SCENE".
    void ReplaceScene(std::string_view oldAndNewSceneName);
    void Cancel();

private:
    ISceneActionGroup& AsGroup(const Ref<NestedDataAsset>& asset) const;

    bool executeAgain = false;
    EngineEvent<std::string> cancelActions;
    bool _executed = false;
};

}  // namespace Tessaro::Screenplay
