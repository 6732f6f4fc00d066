/*
 * Files exports that are made outside the app and reports how the filing went. `CreateExport`
 * sends a feedback record tagged with the game, and on success stores the avatar, from which the
 * inherited status check later answers. GTA has a restart endpoint of its own, while VRChat keeps
 * the inherited restart, which files the request again.
 */
#include "export/handlers/request_export_handlers.h"

#include "backend/endpoint.h"
#include "core/log.h"
#include "framework/web/tes_json.h"

namespace Mirrorling {
namespace {

namespace ExportStatus = Vorn::GamesExport::ExportStatus;

/// The backend's answer to a restart.
struct GameExportResult {
    struct Metadata {
        static void Describe(Type<Metadata>& type) {
            type.Field("game_name", &Metadata::game_name).Field("url", &Metadata::url);
        }

        std::string game_name, url;
    };

    static void Describe(Type<GameExportResult>& record) {
        using Self = GameExportResult;
        record.Field("scan_id", &Self::scan_id).Field("status", &Self::status).Field("type", &Self::type);
        record.Field("created_at", &Self::created_at).Field("metadata", &Self::metadata);
    }

    std::string scan_id, status, type, created_at;
    Metadata metadata;
};

}  // namespace

MIRRORLING_REGISTER(GtaExportHandler);
MIRRORLING_REGISTER(VrChatExportHandler);

Task<> RequestExportHandler::CreateExport(std::string avatarId) {
    Log::Message("Create {} Export avatarId: {}", _game.logName, avatarId);
    const WebRequest request = co_await SendExportFeedback(avatarId, _game.tag);
    // A failed request isn't stored, so unless an earlier one was, the next status check answers
    // `Request` and the export can be asked for again.
    if (!Requests::Success(request)) co_return AnswerStatus(ExportStatus::Failure);
    AnswerStatus(ExportStatus::Processing);
    // This is what makes `CheckExportStatus` answer `Processing` from now on, also after the app
    // has been started again.
    RequestedAvatars().Append(avatarId);
}

// Leaves the stored list alone: the avatar's entry dates from the first request and stays valid
// for the restarted one.
Task<> GtaExportHandler::RestartExport(std::string avatarId) {
    Log::Message("Restart Gta Export avatarId: {}", avatarId);
    const Vorn::Endpoint endpoint(server->Url(), "/v2/user_avatars/games/gta/restart/", avatarId);
    const WebRequest request = co_await endpoint.SendEmpty(user->AuthorizationHeader());
    if (!Requests::Success(request)) {
        Log::Warning(request.error);
        co_return AnswerStatus(ExportStatus::Failure);
    }
    // A reply that can't be read, or that gives no status, a gateway's page or `{}`, comes from no backend that took
    // the restart.
    const std::optional<GameExportResult> result = TesJson::TryRead<GameExportResult>(request.Text());
    // A successful HTTP status isn't enough: `{}` may parse, but leaves `status` empty and so
    // counts as a failure.
    if (!result || result->status.empty()) {
        Log::Warning("The reply to the restart of {} can't be read", avatarId);
        co_return AnswerStatus(ExportStatus::Failure);
    }
    AnswerStatus(ExportStatus::Processing);
    Log::Message("Scan (export) id: {}\nstatus: {}", result->scan_id, result->status);
}

}  // namespace Mirrorling
