#pragma once

#include <map>
#include <vector>

#include "framework/sceneflow/screenplay.h"

namespace Tessaro::Screenplay {

/// Switches screens by the names of screenplays, and keeps stacks of saved combinations for going back. Several names
/// are joined with "&"; names that match nothing are ignored.
class ScreenplayDirector final : public DataAsset {
public:
    using ScreenplayList = std::vector<Ref<Screenplay>>;

    static void Describe(Type<ScreenplayDirector>& type);

    const ScreenplayList& Screenplays() const { return screenplays; }
    /// Appends the screenplay, and drops the first one of the same name.
    void AddScreenPlay(Ref<Screenplay> screenplay);

    void Execute(std::string_view screenplay);
    void Cancel(std::string_view screenPlays);
    void CancelAllExcept(std::string_view screenPlays);
    void CancelAll();
    /// Takes "SCREENPLAY/GROUP=NEW_SCENE". Throws for an unknown screenplay.
    void ReplaceScene(std::string_view screenplayOldSceneNewScene);

    /// Pushes the screenplays that are executed now.
    void SaveState(const std::string& groupId);
    /// Pops a state and returns to it.
    void Restore(const std::string& groupId);
    /// Returns to the oldest state and forgets all of them.
    void RestoreFirstState(const std::string& groupId);
    int SavedCount(const std::string& groupId) const;

private:
    Ref<Screenplay> Find(std::string_view name) const;
    void CancelIf(const std::function<bool(const Screenplay&)>& chosen);
    void RestoreState(const ScreenplayList& state);

    ScreenplayList screenplays;
    std::map<std::string, std::vector<ScreenplayList>> _saved;
};

}  // namespace Tessaro::Screenplay
