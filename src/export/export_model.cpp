/*
 * Runs the menu for the selected avatar: a press opens a popup, and `OnMenuButton` checks the
 * avatar's standing before it goes on to export, share or delete. An export looks up the model's
 * URLs, lets `ModelDownload` fetch and zip the file, hands the zip to the share sheet and then
 * cleans up. `_avatarConf` can change while a coroutine waits, so `Export` and `Delete` copy what
 * they need first. A failed avatar is offered for deletion soon after it is selected.
 */
#include "export/export_model.h"

#include "accounts/messaging/avatar_deep_link_event.h"
#include "accounts/messaging/link_data.h"
#include "avatars/factory/self_fabricate.h"
#include "backend/avatars/user_avatar_api.h"
#include "core/log.h"
#include "export/files/export_files.h"
#include "export/files/export_turn.h"

namespace Mirrorling {
namespace {

using namespace Vorn::GamesExport;

// Pairs a popup button's id with the format to request and the extension to save under. "cc3" and
// "meta" arrive as zips, so `ModelDownload::Run` does not pack them again.
constexpr FormatChoice kMenuFormats[] = {
    {"fbx", {ModelFormat::Fbx, "fbx"}},           {"glb", {ModelFormat::Glb, "glb"}},
    {"usdz", {ModelFormat::Usdz, "usdz"}},        {"cc3", {ModelFormat::CC3Zip, "zip"}},
    {"meta", {ModelFormat::MetaHumanZip, "zip"}},
};

/// The token of the link by which another user's avatar came; empty when there is none.
std::string StoredToken(const std::string& avatarId) {
    // Links that can't be parsed are skipped, and the first one for this avatar decides.
    for (const std::string& link : AvatarDeepLinkEvent::GetLinkedAvatarsFromPrefs()) {
        const std::optional<Messaging::LinkData> data = Messaging::LinkData::FromLink(link);
        if (data && data->Get("avatar_id") == avatarId) return data->Get("token");
    }
    Log::Error("Can't find linked avatar");
    return "";
}

}  // namespace

MIRRORLING_REGISTER(ExportModel);

void ExportModel::Describe(Type<ExportModel>& type) {
    using Self = ExportModel;
    type.Field("_popup", &Self::_popup).Field("_button", &Self::_button);
    type.Field("_avatarSettings", &Self::_avatarSettings).Field("_avatarSettingsEmpty", &Self::_avatarSettingsEmpty);
    type.Field("_exportSettings", &Self::_exportSettings).Field("_shareSettings", &Self::_shareSettings);
    type.Field("_deleteSettings", &Self::_deleteSettings).Field("_failsSettings", &Self::_failsSettings);
    type.Field("_avatarEvent", &Self::_avatarEvent).Field("_server", &Self::_server).Field("_user", &Self::_user);
    type.Field("_avatarConf", &Self::_avatarConf).Field("_avatarCreateEvents", &Self::_avatarCreateEvents);
    type.Field("_createDynamicLinkButtonEvent", &Self::_createDynamicLinkButtonEvent);
    type.Field("_embeddedAvatarString", &Self::_embeddedAvatarString);
    type.Field("_calcAvatarString", &Self::_calcAvatarString).Field("_failedAvatarString", &Self::_failedAvatarString);
    type.Field("_linkedAvatarString", &Self::_linkedAvatarString);
}

void ExportModel::OnStart() {
    _button->onClick.Add(this, &ExportModel::OpenMenu);
    _avatarEvent->OnPrimaryEvent.Add(this, &ExportModel::OfferToDeleteIfFailed);
}

Routine<> ExportModel::OfferToDeleteIfFailed(Ref<AvatarConfiguration> selected) {
    // The list passes over other avatars while it reloads.
    co_await NextFrame();
    // The selection may have moved on during that frame; the question would then be about another
    // avatar, as `AskToDelete` reads `_avatarConf`.
    if (!selected || selected != _avatarEvent->LastPrimary()) co_return;
    if (StandingOf(selected->id) == AvatarStanding::Failed) AskToDelete(_failsSettings);
}

void ExportModel::OpenMenu() {
    if (!_avatarEvent->LastPrimary()) return;
    _popup->CreatePopup(_avatarSettings);
    _popup->OnButtonClick.Add(this, &ExportModel::OnMenuButton);
}

void ExportModel::OnMenuButton(const std::string& buttonId) {
    using enum AvatarStanding;
    // Read at the press, not when the menu opened, as a scan may finish in between. A `Linked`
    // avatar can be exported and deleted but not shared; a `Failed` one can only be deleted.
    const AvatarStanding standing = StandingOf(_avatarConf->id);
    if (buttonId == "export") {
        if (standing != Ready && standing != Linked) return Refuse(standing);
        _popup->CreatePopup(_exportSettings);
        _popup->OnButtonClick.Add(this, &ExportModel::Export);
    } else if (buttonId == "share") {
        if (standing != Ready) return Refuse(standing);
        _createDynamicLinkButtonEvent->InvokePrimary("share");
    } else if (buttonId == "delete") {
        if (standing == Embedded || standing == Computing) return Refuse(standing);
        AskToDelete(_deleteSettings);
    } else {
        Log::Error("No export or delete in popupSettings");
    }
}

void ExportModel::Refuse(AvatarStanding standing) const {
    const ExportNotice notice{_popup, _avatarSettingsEmpty};
    // `Ready` has no message, as it is never refused. Without a `default`, a compiler can warn of
    // a new standing that is not handled.
    switch (standing) {
        case AvatarStanding::Embedded: return notice.Show(_embeddedAvatarString);
        case AvatarStanding::Failed: return notice.Show(_failedAvatarString);
        case AvatarStanding::Computing: return notice.Show(_calcAvatarString);
        case AvatarStanding::Linked: return notice.Show(_linkedAvatarString);
        case AvatarStanding::Ready: return;
    }
}

void ExportModel::AskToDelete(Ref<BottomPopupSettings> question) {
    _popup->CreatePopup(std::move(question));
    // A scan that finishes selects itself, also behind the popup. The answer must not go to that avatar.
    _popup->OnButtonClick.Add(this, [this, askedAbout = _avatarConf->id](const std::string& buttonId) {
        if (askedAbout == _avatarConf->id) Delete(buttonId);
    });
}

Task<> ExportModel::Delete(std::string buttonId) {
    // Any button but "delete" means no. The embedded avatar is refused here too, as this method is
    // public and can be reached without the menu's check.
    if (buttonId != "delete" || _avatarConf->id == kEmbeddedAvatarId) co_return;
    // A copy, since the selection may move on before the backend answers.
    const Ref<AvatarConfiguration> avatar = Clone(*_avatarConf);
    if (co_await avatar->Delete(_server, _user)) {
        _avatarCreateEvents->InvokeSecondary(avatar);
    } else {
        ExportNotice{_popup, _shareSettings}.Show(
            "The avatar could not be deleted.\nPlease check your internet connection and try again.");
    }
}

Task<> ExportModel::Export(std::string buttonId) {
    const std::optional<ModelFile> file = FormatChoice::Find(kMenuFormats, buttonId);
    if (!file) co_return;
    // Copied now, since the lookup and the notices must stay with this avatar if the selection
    // changes during the waits below.
    const std::string avatarId = _avatarConf->id;
    const ExportNotice notice{_popup, _shareSettings};
    notice.Show(ExportNotice::kPreparing);

    // Held until this coroutine ends, so no other export that takes a turn writes to the same
    // paths while the zip is shared or deleted. The notice comes first, so it shows during the
    // wait for the turn too.
    const ExportTurn turn = co_await ExportTurn::Take();
    const ModelDownload download(notice, avatarId);
    const std::optional<std::string> zip = co_await download.Run(ResolveUrls(file->format, avatarId), *file);
    if (!zip) co_return;

    notice.Show("Your model is ready");
    co_await ShareGameExport::Share(*zip);
    // Only after the sheet has closed, as it may need the file until then. For "fbx" the zip lies
    // next to the folder, which still holds "model.fbx"; for "cc3" it lies in the folder itself.
    RemovePath(*zip);
    RemoveTree(ModelDownload::Folder());
}

Task<IUserAvatarApi::ModelLookup> ExportModel::ResolveUrls(ModelFormat format, std::string avatarId) const {
    IUserAvatarApi& api = _server->UserAvatar();
    if (StandingOf(avatarId) != AvatarStanding::Linked) {
        co_return co_await api.LookUpAvatarUrls(_user, format, avatarId);
    }
    const std::string token = StoredToken(avatarId);
    if (token.empty()) Log::Error("Can't find token");
    co_return co_await api.LookUpOtherUserAvatarUrls(_user, token, format, avatarId);
}

ExportModel::AvatarStanding ExportModel::StandingOf(const std::string& avatarId) const {
    return Vorn::GamesExport::StandingOf(CachedScanStatus(*_server, *_user, avatarId));
}

}  // namespace Mirrorling
