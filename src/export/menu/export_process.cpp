/*
 * Links one carousel cell to the export events of its target. Requests go out on the primary side
 * of those events, and answers come back on the secondary side, where they are turned into events
 * for the content. A status that is a URL is kept, and a later download uses it: the file is
 * fetched, saved as a zip and shared. Without a target that has the needed events, requests are
 * ignored.
 */
#include "export/menu/export_process.h"

#include "core/absolute_url.h"
#include "core/log.h"
#include "core/url.h"
#include "export/files/export_files.h"
#include "export/files/export_turn.h"
#include "export/menu/game_cell_view.h"
#include "framework/web/requests.h"

namespace Vorn::GamesExport {
namespace {

/// Saves the file under the last segment of its URL, as a zip.
Task<std::string> SaveAsZip(Bytes bytes, std::string_view url) {
    // Parsing can't fail for a URL that CheckStatus has stored, since it stores only what parses.
    // The path leaves out the query, so a path of "/exports/12/model.fbx" gives the name
    // "model.fbx", whatever parameters follow it.
    const std::string path = AbsoluteUrl::Parse(url).value().path;
    const std::string name = path.substr(path.rfind('/') + 1);
    // A name that already ends in ".zip" is taken to be an archive and saved as it came. Other
    // files are packed first, so that both ways end with a zip.
    return name.ends_with(".zip") ? ShareGameExport::SaveZip(std::move(bytes), name)
                                  : ShareGameExport::PackAndSaveZip(std::move(bytes), name);
}

}  // namespace

MIRRORLING_REGISTER(ExportProcess);

void ExportProcess::Describe(Type<ExportProcess>& type) {
    using Self = ExportProcess;
    type.Field("progressText", &Self::progressText).Field("onCheckAvatarSuccess", &Self::onCheckAvatarSuccess);
    type.Field("onFree", &Self::onFree).Field("onRequest", &Self::onRequest);
    type.Field("onRequestWithEmail", &Self::onRequestWithEmail).Field("onGameProcessing", &Self::onGameProcessing);
    type.Field("onGameExportCreated", &Self::onGameExportCreated);
    type.Field("onGameProcessingFail", &Self::onGameProcessingFail);
    type.Field("onGameProcessingSuccess", &Self::onGameProcessingSuccess);
    type.Field("onDownloadDone", &Self::onDownloadDone).Field("onSharingDone", &Self::onSharingDone);
    type.Method("CheckAvatarStatus", &Self::CheckAvatarStatus).Method("CheckAvatar", &Self::CheckAvatar);
    type.Method("StartExport", &Self::StartExport).Method("Retry", &Self::Retry).Method("Download", &Self::Download);
}

void ExportProcess::OnStart() {
    const Ref<GameCellView> view = GetComponent<GameCellView>();
    GameSettings* target = view ? view->Settings() : nullptr;
    // Leaving here keeps _data empty, and the methods that send requests test for that.
    if (!target || !target->checkStatusEvent || !target->createExportEvent || !target->checkAvatarEvent) {
        return Log::Warning("There is no attached Events/Components. Please check ExportProcess");
    }
    _data = target;
    _data->checkStatusEvent->OnSecondaryEvent.Add(this, &ExportProcess::CheckStatus);
    _data->createExportEvent->OnSecondaryEvent.Add(this, &ExportProcess::CheckAvatarStatus);
    _data->checkAvatarEvent->OnSecondaryEvent.Add(this, &ExportProcess::OnCheckAvatar);
    // A target that works by e-mail is asked for its status at once. For the others the first
    // check has to come from outside, through CheckAvatarStatus.
    if (_data->IsRequestedByEmail()) {
        onRequestWithEmail.Invoke();
        CheckAvatarStatus();
    }
    onDownloadDone.Add(this, [] { Log::Message("Download done - turn off buttons"); });
    onSharingDone.Add(this, [] { Log::Message("Sharing done!"); });
}

void ExportProcess::OnDestroy() {
    ShareGameExport::Clear();
}

void ExportProcess::CheckAvatarStatus() {
    if (_data) _data->checkStatusEvent->InvokePrimary("");
}

void ExportProcess::CheckAvatar() {
    if (_data) _data->checkAvatarEvent->InvokePrimary("");
}

void ExportProcess::StartExport() {
    if (_data) _data->createExportEvent->InvokePrimary("create");
}

void ExportProcess::Retry() {
    if (_data) _data->createExportEvent->InvokePrimary("restart");
}

void ExportProcess::CheckStatus(const std::string& status) {
    // The one string carries either a finished export's URL or a status word, so the URL is tried
    // first.
    if (AbsoluteUrl::Parse(status)) {
        _exportUrl = status;
        onGameProcessingSuccess.Invoke();
    } else if (status == ExportStatus::Failure) {
        onGameProcessingFail.Invoke();
    } else if (status == ExportStatus::Processing || status == ExportStatus::Queued) {
        (_data->IsRequestedByEmail() ? onGameExportCreated : onGameProcessing).Invoke();
    } else if (status == ExportStatus::Download) {
        // Uses the URL of an earlier answer, as this status brings none. If no URL has come yet,
        // Download returns without doing anything.
        Download();
    } else if (status == ExportStatus::Free) {
        onFree.Invoke();
    } else {
        // Whatever isn't handled above ends up here, the request status included. The caption goes
        // to the cell view, which may change its button texts.
        _data->OnStatusCaption(status);
        onRequest.Invoke();
    }
}

void ExportProcess::OnCheckAvatar(const std::string& result) {
    if (result != "true") return;
    // Model targets go on without this event. The export then starts by itself, except for targets
    // that work by e-mail, which wait for a separate StartExport.
    if (_data->game != GameSettings::GameType::Model) onCheckAvatarSuccess.Invoke();
    if (!_data->IsRequestedByEmail()) StartExport();
}

Task<> ExportProcess::Download() {
    // A copy, because another status may replace _exportUrl while this coroutine is suspended, and
    // the file name must come from the URL that was fetched.
    const std::string url = _exportUrl;
    if (url.empty()) co_return;
    _data->downloadExportEvent->Invoke("");

    // The turn lives until the coroutine ends, so it spans the download, the saving and the
    // sharing.
    const ExportTurn turn = co_await ExportTurn::Take();
    float reached = 0;
    WebRequest request = co_await Requests::Get(url, {}, [&reached](float, float download) { reached = download; });
    // The component may have been destroyed during the download, and then its label and events
    // must not be touched.
    if (IsDestroyed()) co_return;
    // Written once, when the request has ended: a download that broke off at 0.42 shows "42%", and
    // a successful one shows "100%" even if the last progress call reported less.
    progressText->SetText(fmt::format("{:.0f}%", Requests::Success(request) ? 100 : reached * 100));
    if (!Requests::Success(request)) co_return Log::Warning("GameExport download url failed");

    std::string path;
    try {
        path = co_await SaveAsZip(std::move(request.body), url);
    } catch (const std::exception& error) {
        // The query is kept out of the log. The path stays empty after an error, which leads to
        // the failure event below.
        Log::Error("The {} export from {} can't be saved: {}", _data->GameName(), WithoutQuery(url), error.what());
    }
    // OnDestroy may have cleared the files before this one was written, so they are cleared again.
    if (IsDestroyed()) co_return ShareGameExport::Clear();
    if (path.empty()) co_return onGameProcessingFail.Invoke();
    Log::Message("{} export saved at path: {}", _data->GameName(), path);
    onDownloadDone.Invoke();
    co_await ShareGameExport::Share(path);
    onSharingDone.Invoke();
}

}  // namespace Vorn::GamesExport
