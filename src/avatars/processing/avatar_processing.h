#pragma once

#include <set>

#include "avatars/avatar_events.h"
#include "avatars/namespaces.h"
#include "backend/channels.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Sees uploaded scans through their computation: starts it, reports the minutes left, and announces the end. A watch
/// goes on through failed reads, and ends only at a final status, when its avatar is deleted, or when somebody else
/// signs in.
class AvatarProcessing final : public SceneComponent {
public:
    static void Describe(Type<AvatarProcessing>& type);

private:
    /// One for each avatar: every reload of the stage announces the computing avatars again.
    struct Watch {
        std::string accountId;
        Routine<> routine;
        bool ending = false;  // at its final status, telling of it
    };

    void OnStart() override;
    void OnDestroy() override;

    void Processing(const std::string& avatarId);
    /// A push message may tell of the end first, and it must not be announced twice.
    void OnProcessed(const std::string& avatarId);
    void StopWatching(const std::string& avatarId);
    static void Cancel(Watch& watch);
    void OnAvatarDeleted(Ref<AvatarConfiguration> config);
    void OnUserChanged();

    Routine<> Watching(std::string avatarId);
    /// One poll cycle of a queued or computing avatar: reports the minutes left, then waits for the next read.
    Task<> ProcessingProgress(int minutes, std::string avatarId);
    Routine<> RunScan(std::string avatarId, std::string scanId);
    /// No record when the backend can't be reached or its reply can't be read.
    Task<IUserAvatarApi::ScanRead> ReadScan(std::string avatarId);
    std::string AccountId() const;

    Ref<ScanServerObjectEvent> scanServer;
    Ref<ServerObjectEvent> avatarServer;
    Ref<ServerUserConfigurationObjectEvent> user;
    Ref<StringTwoStateEvent> uploadEvent, processingEvent;
    Ref<StringObjectEvent> processingProgressEvent;  // "ID&MINUTES"
    Ref<StringObjectEvent> processingFailsEvent;
    /// Its secondary tells of a deleted avatar.
    Ref<AvatarConfigurationCreatedEvent> avatarConfigurationCreatedEvent;

    std::set<std::string> _runBefore;
    /// The watch of each avatar, by which it is cancelled.
    std::map<std::string, Watch> _cancelTokenSource;
    /// The avatars whose end has been told, until somebody finds one of them unfinished again.
    std::set<std::string> _announced;
};

}  // namespace Mirrorling
