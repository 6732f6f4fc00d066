/*
 * Runs a set of scene groups as one unit. Execute starts them without waiting, while ExecuteTask
 * also waits until they are done. Once executed, the screenplay ignores further runs until it is
 * cancelled, unless executeAgain is set.
 */
#include "framework/sceneflow/screenplay.h"

#include <fmt/core.h>

#include <stdexcept>

#include "core/text.h"

namespace Tessaro::Screenplay {

MIRRORLING_REGISTER(Screenplay);

void Screenplay::Describe(Type<Screenplay>& type) {
    type.Extends<RootDataAsset>();
    type.Field("executeAgain", &Screenplay::executeAgain).Field("cancelActions", &Screenplay::cancelActions);
    type.Method("Execute", &Screenplay::Execute).Method("Cancel", &Screenplay::Cancel);
    type.Method("ReplaceScene", &Screenplay::ReplaceScene);
}

void Screenplay::Execute() {
    if (_executed && !executeAgain) return;
    for (const auto& asset : Nested()) AsGroup(asset).Execute();
    _executed = true;
}

Task<> Screenplay::ExecuteTask() {
    if (_executed && !executeAgain) co_return;
    std::vector<Task<>> executions;
    // All groups start before the first wait, so they load side by side rather than in turn.
    for (const auto& asset : Nested()) executions.push_back(AsGroup(asset).Execute());
    for (const Task<>& execution : executions) co_await execution;
    _executed = true;
}

void Screenplay::ReplaceScene(std::string_view oldAndNewSceneName) {
    // In "Hall=Cellar", Hall is the name of the group's asset, not of its present scene. A later
    // replacement is therefore still written "Hall=Attic".
    const std::vector<std::string> names = Split(oldAndNewSceneName, "=");
    const Ref<ISceneActionGroup> group = FindNested<ISceneActionGroup>(names[0]);
    // A name that belongs to no group here is ignored, even when the new scene is left out.
    if (!group) return;
    if (names.size() < 2) throw std::invalid_argument(fmt::format("\"{}\" names no new scene", oldAndNewSceneName));
    group->Replace(names[1]);
}

void Screenplay::Cancel() {
    _executed = false;
    for (const auto& asset : Nested()) AsGroup(asset).Cancel();
    cancelActions.Invoke(Name());
}

ISceneActionGroup& Screenplay::AsGroup(const Ref<NestedDataAsset>& asset) const {
    if (ISceneActionGroup* group = asset.As<ISceneActionGroup>()) return *group;
    throw std::logic_error(fmt::format("{} of the screenplay {} is no scene group", asset->Name(), Name()));
}

}  // namespace Tessaro::Screenplay
