/*
 * Connects a target's channels to the work of its handler. `OnStart` subscribes to the three
 * questions a cell can ask: the status, whether the avatar may be exported, and the export itself.
 * Each is worked out for the avatar last selected on `avatarSelectEvent`, and the first two are
 * answered on the secondary side of the channel that asked. Derived handlers supply `CreateExport`
 * and may replace the checks, and share the feedback request and the stored list of requested
 * avatars.
 */
#include "export/handlers/game_export_handler.h"

#include "backend/account/feedback.h"
#include "backend/avatars/user_avatar_api.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/preferences/preferences.h"

namespace Mirrorling {

namespace ExportStatus = Vorn::GamesExport::ExportStatus;

void GameExportHandler::Describe(Type<GameExportHandler>& type) {
    using Self = GameExportHandler;
    type.Field("server", &Self::server).Field("user", &Self::user);
    type.Field("authUserObjectEvent", &Self::authUserObjectEvent);
    type.Field("checkStatusEvent", &Self::checkStatusEvent).Field("checkAvatarEvent", &Self::checkAvatarEvent);
    type.Field("createExportEvent", &Self::createExportEvent).Field("avatarSelectEvent", &Self::avatarSelectEvent);
    type.Field("embeddedAvatar", &Self::embeddedAvatar).Field("calcAvatar", &Self::calcAvatar);
    type.Field("failedAvatar", &Self::failedAvatar).Field("linkedAvatar", &Self::linkedAvatar);
    type.Field("oldAvatar", &Self::oldAvatar);
}

void GameExportHandler::OnStart() {
    // With any of these unset the handler subscribes to nothing and stays idle.
    if (!checkStatusEvent || !createExportEvent || !authUserObjectEvent || !checkAvatarEvent) {
        return Log::Error("There is no attached Events. Please check GamesExportHandler");
    }
    checkStatusEvent->OnPrimaryEvent.Add(this, &GameExportHandler::CheckExportStatus);
    createExportEvent->OnPrimaryEvent.Add(this, &GameExportHandler::OnExport);
    checkAvatarEvent->OnPrimaryEvent.Add(this, &GameExportHandler::CheckAvatar);
}

void GameExportHandler::OnExport(const std::string& action) {
    const std::string avatarId = SelectedAvatarId();
    if (avatarId.empty()) return;
    // Whatever isn't "create" counts as a restart. An empty avatar id has already been dropped
    // above, so both receive a real one.
    action == "create" ? CreateExport(avatarId) : RestartExport(avatarId);
}

Routine<> GameExportHandler::CheckExportStatus() {
    const std::string avatarId = co_await GetAvatarId();
    // Answered from the stored list, without asking the backend: an avatar on it reads as
    // processing, any other as not yet requested.
    AnswerStatus(RequestedAvatars().Contains(avatarId) ? ExportStatus::Processing : ExportStatus::Request);
}

Routine<> GameExportHandler::AnswerAvatarCheck(AlsoRefused alsoRefused) {
    const std::string avatarId = SelectedAvatarId();
    // With no avatar selected the check ends without a "true" or a "false".
    if (avatarId.empty()) co_return;
    auto& avatars = server->UserAvatar();
    std::shared_ptr<VornAvatar> avatar = avatars.FindAvatar(user->UserId(), avatarId);
    // An avatar in the cache is enough for most checks. `Old` also needs the links of its GLB
    // model, since it judges by their host.
    if (!avatar || (alsoRefused == AlsoRefused::Old && !avatar->UrlsOf(ModelFormat::Glb))) {
        // This caches the avatar, and once it is finished the links of its model. Without them the export itself
        // reports what fails.
        try {
            co_await avatars.GetAvatarUrls(user, ModelFormat::Glb, avatarId);
        } catch (const std::exception& error) {
            Log::Warning("Can't look up the avatar {}: {}", avatarId, error.what());
        }
        // The handler may have been destroyed during the lookup, and the lines below use its
        // members.
        if (IsDestroyed()) co_return;
        avatar = avatars.FindAvatar(user->UserId(), avatarId);
    }

    // The standing is read after the lookup, which may have changed the cache. Failed, computing
    // and linked avatars are refused for every target, embedded ones just where the target says
    // so.
    const AvatarStanding standing = StandingOf(avatarId);
    if (standing == AvatarStanding::Failed) co_return RefuseAvatar(failedAvatar);
    if (standing == AvatarStanding::Computing) co_return RefuseAvatar(calcAvatar);
    if (standing == AvatarStanding::Linked) co_return RefuseAvatar(linkedAvatar);
    if (standing == AvatarStanding::Embedded && alsoRefused == AlsoRefused::Embedded)
        co_return RefuseAvatar(embeddedAvatar);
    const ModelUrlsPtr model = avatar ? avatar->UrlsOf(ModelFormat::Glb) : nullptr;
    if (alsoRefused == AlsoRefused::Old && model) {
        // An empty suffix has to switch the check off, because every URL contains the empty string
        // and each avatar with links would be refused as old.
        const std::string legacyHost = Settings::Current().Text("export.legacyHostSuffix");
        if (!legacyHost.empty() && Contains(model->GetMainUrl(), legacyHost)) co_return RefuseAvatar(oldAvatar);
    }
    checkAvatarEvent->InvokeSecondary("true");
}

void GameExportHandler::RefuseAvatar(const EngineEvent<>& reason) {
    reason.Invoke();
    checkAvatarEvent->InvokeSecondary("false");
}

Task<WebRequest> GameExportHandler::SendExportFeedback(std::string avatarId, std::string gameTag) {
    Messaging::Feedback record;
    record.email = Preferences::Current().GetString("email");
    if (record.email.empty()) record.email = Messaging::Feedback::PlaceholderEmail(user->UserId());
    // Doubled braces print as single ones: avatar a1, user u7 and tag GTAV give "{avatarId:a1,
    // userId:u7} #export_GTAV".
    record.feedback = fmt::format("{{avatarId:{}, userId:{}}} #export_{}", avatarId, user->UserId(), gameTag);

    WebRequest request = co_await record.Send(server->Url(), user->AuthorizationHeader());
    if (!Requests::Success(request)) Log::Warning("SendExportFeedback Error: {}", request.error);
    co_return request;
}

std::string GameExportHandler::SelectedAvatarId() const {
    const AvatarConfiguration* selected = avatarSelectEvent->LastPrimary();
    if (selected && !selected->id.empty()) return selected->id;
    Log::Warning("avatarId is null. Check avatar config");
    return "";
}

// Looks once a frame until something has been selected. The result is still empty when the
// selection carries no id, so callers must allow for that.
Routine<std::string> GameExportHandler::GetAvatarId() {
    while (!avatarSelectEvent->LastPrimary()) co_await NextFrame();
    co_return SelectedAvatarId();
}

GameExportHandler::AvatarStanding GameExportHandler::StandingOf(const std::string& avatarId) const {
    return Vorn::GamesExport::StandingOf(Vorn::GamesExport::CachedScanStatus(*server, *user, avatarId));
}

}  // namespace Mirrorling
