/*
 * Switches between screenplays found by name and goes back to earlier combinations of them. Every
 * method that cancels passes a condition to `CancelIf`, which touches only screenplays that are
 * executed. `SaveState` records the executed ones on a stack per group id. Both restoring methods
 * take a record off that stack before they hand it to `RestoreState`, which cancels what is not in
 * it and then executes what is. The records refer to the screenplay objects themselves and not to
 * their names.
 */
#include "framework/sceneflow/screenplay_director.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "core/text.h"

namespace Tessaro::Screenplay {
namespace {

std::vector<std::string> ScreenPlaysSplit(std::string_view screenPlays) {
    return Split(screenPlays, "&");
}

// Whole names are compared: in "Home&Shop", a screenplay called "Shop" is listed and one called
// "Sho" is not.
bool IsListed(const Screenplay& screenplay, std::string_view names) {
    return std::ranges::count(ScreenPlaysSplit(names), screenplay.Name()) > 0;
}

}  // namespace

MIRRORLING_REGISTER(ScreenplayDirector);

void ScreenplayDirector::Describe(Type<ScreenplayDirector>& type) {
    using Self = ScreenplayDirector;
    type.Field("screenplays", &Self::screenplays);
    type.Method("AddScreenPlay", &Self::AddScreenPlay).Method("Execute", &Self::Execute);
    type.Method("Cancel", &Self::Cancel).Method("CancelAllExcept", &Self::CancelAllExcept);
    type.Method("CancelAll", &Self::CancelAll).Method("ReplaceScene", &Self::ReplaceScene);
    type.Method("SaveState", &Self::SaveState).Method("Restore", &Self::Restore);
    type.Method("RestoreFirstState", &Self::RestoreFirstState);
}

void ScreenplayDirector::AddScreenPlay(Ref<Screenplay> screenplay) {
    if (const Ref<Screenplay> namesake = Find(screenplay->Name())) {
        screenplays.erase(std::ranges::find(screenplays, namesake));
    }
    screenplays.push_back(std::move(screenplay));
}

void ScreenplayDirector::Execute(std::string_view screenplay) {
    if (const Ref<Screenplay> found = Find(screenplay)) found->Execute();
}

void ScreenplayDirector::Cancel(std::string_view screenPlays) {
    CancelIf([&](const Screenplay& screenplay) { return IsListed(screenplay, screenPlays); });
}

void ScreenplayDirector::CancelAllExcept(std::string_view screenPlays) {
    CancelIf([&](const Screenplay& screenplay) { return !IsListed(screenplay, screenPlays); });
}

void ScreenplayDirector::CancelAll() {
    CancelIf([](const Screenplay&) { return true; });
}

void ScreenplayDirector::ReplaceScene(std::string_view screenplayOldSceneNewScene) {
    const std::vector<std::string> parts = Split(screenplayOldSceneNewScene, "/");
    const Ref<Screenplay> screenplay = Find(parts[0]);
    // For "Main/Top=Lobby", the first part is "Main", and "Top=Lobby" goes on to the screenplay.
    // Text without a "/" is refused here, before `parts[1]` is read.
    if (!screenplay || parts.size() < 2) {
        throw std::invalid_argument(fmt::format("\"{}\" names no scene of a screenplay", screenplayOldSceneNewScene));
    }
    screenplay->ReplaceScene(parts[1]);
}

void ScreenplayDirector::SaveState(const std::string& groupId) {
    // A state is pushed even when nothing is executed. Restoring such an empty state cancels
    // everything.
    ScreenplayList& state = _saved[groupId].emplace_back();
    std::ranges::copy_if(screenplays, std::back_inserter(state), [](const auto& each) { return each->Executed(); });
}

void ScreenplayDirector::Restore(const std::string& groupId) {
    if (SavedCount(groupId) == 0) return;
    std::vector<ScreenplayList>& states = _saved[groupId];
    // Taken off the stack before it is applied, so an action that saves a state of the same group
    // meanwhile can't invalidate it.
    const ScreenplayList last = std::move(states.back());
    states.pop_back();
    RestoreState(last);
}

void ScreenplayDirector::RestoreFirstState(const std::string& groupId) {
    // The exchange empties the stack first. The temporary it returns lives until the end of the
    // statement, so its front stays valid throughout `RestoreState`.
    if (SavedCount(groupId) > 0) RestoreState(std::exchange(_saved[groupId], {}).front());
}

int ScreenplayDirector::SavedCount(const std::string& groupId) const {
    const auto states = _saved.find(groupId);
    return states == _saved.end() ? 0 : static_cast<int>(states->second.size());
}

Ref<Screenplay> ScreenplayDirector::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(screenplays, [&](const auto& each) { return each->Name() == name; });
    return found == screenplays.end() ? nullptr : *found;
}

void ScreenplayDirector::CancelIf(const std::function<bool(const Screenplay&)>& chosen) {
    // A copy, because cancel actions may add screenplays.
    for (const Ref<Screenplay>& screenplay : ScreenplayList(screenplays)) {
        // `Executed` is asked on each turn, so a screenplay that an earlier cancel action has
        // already cancelled is skipped.
        if (screenplay->Executed() && chosen(*screenplay)) screenplay->Cancel();
    }
}

void ScreenplayDirector::RestoreState(const ScreenplayList& state) {
    // Compares objects, not names. If Home and Shop were saved and Shop and Map are executed now,
    // Map is cancelled first, then `Execute` is called on Home and on Shop, although Shop was
    // never cancelled.
    CancelIf([&](const Screenplay& screenplay) { return std::count(state.begin(), state.end(), &screenplay) == 0; });
    for (const Ref<Screenplay>& screenplay : state) screenplay->Execute();
}

}  // namespace Tessaro::Screenplay
