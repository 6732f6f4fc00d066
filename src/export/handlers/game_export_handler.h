#pragma once

#include "backend/avatars/avatar_configuration.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "export/avatar_standing.h"
#include "export/game_settings.h"
#include "export/handlers/stored_list.h"
#include "framework/web/requests.h"

namespace Mirrorling {

/// Does the work of one export target, for the selected avatar, when the target's channels ask for it.
class GameExportHandler : public SceneComponent {
public:
    static void Describe(Type<GameExportHandler>& type);

    /// Names the target in the preferences and the log.
    virtual std::string ProductId() const = 0;

protected:
    using AvatarStanding = Vorn::GamesExport::AvatarStanding;

    /// Which avatars a target refuses, apart from those that are unfinished, failed or another user's.
    enum class AlsoRefused { None, Embedded, Old };

    void OnStart() override;

    virtual void CheckAvatar() { AnswerAvatarCheck(AlsoRefused::Old); }
    /// Unless overridden, it answers whether the export has been requested for this avatar.
    virtual Routine<> CheckExportStatus();
    /// These two go on when the menu closes meanwhile.
    virtual Task<> CreateExport(std::string avatarId) = 0;
    virtual Task<> RestartExport(std::string avatarId) { return CreateExport(std::move(avatarId)); }

    /// Looks up an avatar, or the links of its model, that aren't cached.
    Routine<> AnswerAvatarCheck(AlsoRefused alsoRefused);
    void AnswerStatus(std::string status) { checkStatusEvent->InvokeSecondary(std::move(status)); }
    /// Files a request with the backend, and gives it finished, successful or not.
    Task<WebRequest> SendExportFeedback(std::string avatarId, std::string gameTag);

    /// Empty, after a warning, when there is none.
    std::string SelectedAvatarId() const;
    /// Waits for the first selection.
    Routine<std::string> GetAvatarId();
    AvatarStanding StandingOf(const std::string& avatarId) const;
    Vorn::GamesExport::StoredList RequestedAvatars() const { return Vorn::GamesExport::StoredList(ProductId()); }

    Ref<AvatarsServer> server;
    Ref<UserConfiguration> user;
    Ref<TwoStateEvents<Ref<AvatarConfiguration>>> avatarSelectEvent;

private:
    void OnExport(const std::string& action);
    void RefuseAvatar(const EngineEvent<>& reason);

    Ref<AuthUserObjectEvent> authUserObjectEvent;
    Ref<StringTwoStateEvent> checkStatusEvent, checkAvatarEvent, createExportEvent;
    EngineEvent<> embeddedAvatar, calcAvatar, failedAvatar, linkedAvatar, oldAvatar;
};

}  // namespace Mirrorling
