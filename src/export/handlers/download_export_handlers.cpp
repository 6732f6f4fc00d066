/*
 * Carries out the exports that end in a shared file. `DownloadAndShare` shows a notice, waits for
 * its turn, has `ModelDownload` fetch the file, and passes the resulting zip to `ShareModel`. The
 * one-format handlers reach it straight from `CreateExport`, while `ModelExportHandler` first
 * opens a popup and reaches it from the button that was pressed.
 */
#include "export/handlers/download_export_handlers.h"

#include "backend/avatars/user_avatar_api.h"
#include "export/files/export_files.h"
#include "export/files/export_turn.h"
#include "platform/device/clipboard.h"

namespace Vorn::GamesExport {
namespace {

constexpr FormatChoice kModelFormats[] = {
    {"fbx", {ModelFormat::Fbx, "fbx"}},
    {"glb", {ModelFormat::GlbExport, "glb"}},
    {"usdz", {ModelFormat::Usdz, "usdz"}},
};

}  // namespace

MIRRORLING_REGISTER(Cc3ExportHandler);
MIRRORLING_REGISTER(MetaExportHandler);
MIRRORLING_REGISTER(BlendShapesExportHandler);
MIRRORLING_REGISTER(ModelExportHandler);

void DownloadExportHandler::Describe(Type<DownloadExportHandler>& type) {
    type.Extends<GameExportHandler>();
    type.Field("_popup", &DownloadExportHandler::_popup)
        .Field("_shareSettings", &DownloadExportHandler::_shareSettings);
}

Task<> DownloadExportHandler::DownloadAndShare(ModelFile file, std::string avatarId) {
    const ExportNotice notice{_popup, _shareSettings};
    notice.Show(ExportNotice::kPreparing);
    // Linked avatars leave here, before a turn is taken or the backend is asked for links.
    if (StandingOf(avatarId) == AvatarStanding::Linked) co_return notice.Show("Can't export linked avatar");

    // Held by the coroutine until `ShareModel` has finished, because the path of a packed zip is
    // the same whatever the avatar or format.
    const ExportTurn turn = co_await ExportTurn::Take();
    const ModelDownload download(notice, avatarId);
    const std::optional<std::string> zip =
        co_await download.Run(server->UserAvatar().LookUpAvatarUrls(user, file.format, avatarId), file);
    if (zip) co_await ShareModel(*zip);
}

Task<> DownloadExportHandler::ShareModel(std::string zip) {
    co_await ShareGameExport::Share(zip);
    OnShared();
    // The clipboard names the folder, so a package shared as it is stays there, as a model that was packed does.
    if (zip == ModelDownload::ZipPath()) RemovePath(zip);
    Service<Clipboard>().SetText(ModelDownload::Folder());
}

void ModelExportHandler::Describe(Type<ModelExportHandler>& type) {
    using Self = ModelExportHandler;
    type.Extends<DownloadExportHandler>();
    type.Field("_exportSettings", &Self::_exportSettings).Field("_avatarSettingsEmpty", &Self::_avatarSettingsEmpty);
    type.Field("_calcAvatarString", &Self::_calcAvatarString).Field("_failedAvatarString", &Self::_failedAvatarString);
    type.Field("_shareEventDone", &Self::_shareEventDone);
}

Routine<> ModelExportHandler::CheckExportStatus() {
    // The id goes unused: the wait just holds the answer back until an avatar has been selected.
    co_await GetAvatarId();
    AnswerStatus(ExportStatus::Free);
}

Task<> ModelExportHandler::CreateExport(std::string avatarId) {
    const ExportNotice refusal{_popup, _avatarSettingsEmpty};
    switch (StandingOf(avatarId)) {
        case AvatarStanding::Computing: refusal.Show(_calcAvatarString); break;
        case AvatarStanding::Failed: refusal.Show(_failedAvatarString); break;
        // Any other standing gets the format popup, so a linked avatar is turned down later, in
        // `DownloadAndShare`.
        default: _popup->CreatePopup(_exportSettings);
    }
    _popup->OnButtonClick.Add(this, [this, avatarId](const std::string& buttonId) { Export(buttonId, avatarId); });
    // Sent without waiting for a button, so the status doesn't depend on whether a format is
    // picked.
    AnswerStatus(ExportStatus::Free);
    co_return;
}

void ModelExportHandler::Export(const std::string& buttonId, const std::string& avatarId) {
    if (const auto file = FormatChoice::Find(kModelFormats, buttonId)) DownloadAndShare(*file, avatarId);
}

}  // namespace Vorn::GamesExport
