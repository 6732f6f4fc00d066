/*
 * Exports a format that the backend has to compute for each avatar. A status check or an export
 * first asks for the finished file; failing that, it looks for a stored process id and follows
 * that computation, and an export without one starts a new computation. Two stored lists, the
 * requested avatars and the process ids, let a later handler pick up where an earlier one stopped.
 * `ProcessAvatars` is shared by the handlers, so that an avatar has one polling loop, which also
 * informs the other formats' status channels. Closing the menu ends the loops but not the
 * computations.
 */
#include "export/handlers/special_formats_export.h"

#include <map>

#include "backend/avatars/user_avatar_api.h"
#include "backend/endpoint.h"
#include "core/app_run.h"
#include "core/log.h"
#include "core/text.h"
#include "core/url.h"
#include "framework/web/tes_json.h"

namespace Vorn::GamesExport {
namespace {

constexpr std::string_view kMenuId = "formats";

/// The backend's answer to the start of a computation: the computation's id, as a JSON string.
struct StartedProcess {
    static void Describe(Type<StartedProcess>& type) { type.Field("id", &StartedProcess::id); }

    std::string id;
};

/// Who polls for each avatar: one handler at most, whatever the format. A destroyed handler's entry reads as empty.
struct ProcessAvatars : std::map<std::string, Ref<SpecialFormatsExport>> {};

/// The process id of a stored entry, when the entry is this avatar's; otherwise empty.
std::string ProcessOf(const std::string& entry, const std::string& avatarId) {
    // For avatar "a1" the entry "a1_p9" splits into two parts and gives "p9". An entry with a
    // further underscore has three parts and matches no avatar, so neither id may contain one.
    const std::vector<std::string> parts = Split(entry, "_");
    return parts.size() == 2 && parts.front() == avatarId ? parts.back() : "";
}

}  // namespace

MIRRORLING_REGISTER(SpecialFormatsExport);

void SpecialFormatsExport::Describe(Type<SpecialFormatsExport>& type) {
    using Self = SpecialFormatsExport;
    type.Extends<GameExportHandler>();
    type.Field("productId", &Self::productId).Field("format", &Self::format);
    type.Field("otherCheckStatusEvents", &Self::otherCheckStatusEvents).Field("menuEvent", &Self::menuEvent);
    type.Method("Cancel", &Self::Cancel);
}

void SpecialFormatsExport::OnStart() {
    // The base subscribes to the target's own channels, without which no status or export request
    // would arrive.
    GameExportHandler::OnStart();
    menuEvent->OnSecondaryEvent.Add(this, &SpecialFormatsExport::CheckForCancel);
}

Routine<> SpecialFormatsExport::CheckExportStatus() {
    const std::string avatarId = co_await GetAvatarId();
    if (avatarId.empty()) co_return;
    Log::Message("Check status {} Export avatarId: {}", productId, avatarId);

    // The file is asked for first, so a finished one wins over whatever the stored lists say. From
    // here on `status` holds either a URL or one of the `ExportStatus` words.
    std::string status = co_await GetAssetUrl(avatarId);
    if (!status.empty()) {
        Log::Message("Url for {} was found avatarId: {}", productId, avatarId);
    } else if (!AssetIsRequested(avatarId)) {
        status = ExportStatus::Request;
    } else if (const std::string processId = GetProcessId(avatarId); processId.empty()) {
        // Requested but without a process id: the computation never got as far as being stored, so
        // it is reported as failed and can be restarted.
        status = ExportStatus::Failure;
    } else {
        status = co_await Follow(processId, avatarId);
    }
    // The status may be a URL, whose query is kept out of the log.
    Log::Message("Status {}", WithoutQuery(status));
    AnswerFor(avatarId, status);
}

Task<> SpecialFormatsExport::CreateExport(std::string avatarId) {
    Log::Message("Create {} Export avatarId: {}", productId, avatarId);
    const std::string url = co_await GetAssetUrl(avatarId);
    // Recorded before the computation is started. If the start then fails, a later check finds a
    // request without a process id and answers `Failure` instead of `Request`.
    if (!AssetIsRequested(avatarId)) {
        Log::Message("Add {} to {}", avatarId, productId);
        AddAvatarIdToRequested(avatarId);
    }

    if (!url.empty()) {
        Log::Message("Url {} Export for avatarId: {} Ready", productId, avatarId);
        // The order matters: `Download` refers to the URL sent just before it.
        AnswerFor(avatarId, url);
        AnswerFor(avatarId, ExportStatus::Download);
    } else if (const std::string processId = GetProcessId(avatarId); processId.empty()) {
        co_await StartComputation(avatarId);
    } else if (!IsDestroyed()) {
        AnswerFor(avatarId, co_await Follow(processId, avatarId));
    }
}

Task<> SpecialFormatsExport::RestartExport(std::string avatarId) {
    // With the old process id gone, `CreateExport` starts a new computation instead of following
    // the failed one, unless the file turns out to exist by now.
    ClearRequest(avatarId);
    return CreateExport(std::move(avatarId));
}

Task<> SpecialFormatsExport::StartComputation(std::string avatarId) {
    const Reply reply = co_await Endpoint(server->Url(), "/v2/user_avatars/compute_addon")
                            .WithQuery(QueryPair("avatar_id", avatarId))
                            .Post(user->AuthorizationHeader());
    // Anything else, a gateway's page for one, would be stored and asked about as if it were an id.
    const std::optional<StartedProcess> started = reply ? TesJson::TryRead<StartedProcess>(*reply) : std::nullopt;
    const std::string processId = started ? started->id : "";
    if (processId.empty()) {
        Log::Error("Can't start processing for {}", avatarId);
        co_return AnswerFor(avatarId, ExportStatus::Failure);
    }
    Log::Warning("Start processing for {}", avatarId);
    Log::Message("Processing ID = {}", processId);
    // Stored before the polling starts, because the loop reads the id back from the list, and
    // stored even when the handler is gone, so that the computation can be found again.
    AddProcessIdToComputing(avatarId, processId);
    // Not awaited: the loop goes on by itself while this task answers `Processing` and ends.
    if (!IsDestroyed()) CheckForProcessingInLoop(processId, avatarId);
    AnswerFor(avatarId, ExportStatus::Processing);
}

Task<std::string> SpecialFormatsExport::GetAssetUrl(std::string avatarId) {
    try {
        const ModelUrlsPtr urls = co_await server->UserAvatar().GetAvatarUrls(user, format, avatarId);
        co_return urls ? urls->GetMainUrl() : "";
    } catch (const std::exception& error) {
        // A reply that the client couldn't read gives no file, as a request that failed does.
        Log::Warning("The {} file of avatar {} can't be looked up: {}", productId, avatarId, error.what());
        co_return "";
    }
}

Routine<SpecialFormatsExport::Progress> SpecialFormatsExport::GetProcessingMessage(std::string processId,
                                                                                   std::string avatarId) {
    Log::Message("Checking status of {} export for avatarId: {}", productId, avatarId);
    const Reply reply = co_await Endpoint(server->Url(), "/v2/user_avatars/compute_addon_status")
                            .WithQuery(QueryPair("id", processId))
                            .Post(user->AuthorizationHeader());
    // A reply that is neither of the two known words leaves the progress at `Processing`, so the
    // polling goes on. The reply is compared as raw JSON, hence the quotes inside the literals. No
    // reply at all counts as a failure.
    Progress progress = Progress::Processing;
    if (!reply || reply == R"("calc_failure")") {
        Log::Error("Can't get processing status for {} with {} id", Name(), processId);
        progress = Progress::Failure;
    } else if (reply == R"("calc_ok")") {
        Log::Message("Status is success for processing of {} with {} id", Name(), processId);
        progress = Progress::Success;
    }
    Log::Message("Status are {}", reply.value_or(""));
    co_return progress;
}

Routine<std::string> SpecialFormatsExport::StatusAfter(Progress progress, std::string avatarId) {
    if (progress == Progress::Processing) co_return ExportStatus::Processing;
    // Success alone isn't enough: without a URL to hand out, the answer is still `Failure`.
    const std::string url = progress == Progress::Success ? co_await GetAssetUrl(avatarId) : "";
    co_return url.empty() ? ExportStatus::Failure : url;
}

Routine<std::string> SpecialFormatsExport::Follow(std::string processId, std::string avatarId) {
    const Progress progress = co_await GetProcessingMessage(processId, avatarId);
    // A failure starts the loop as well, so it is asked about once more after the delay. That
    // gives a request that merely got no reply a second chance.
    if (progress != Progress::Success) CheckForProcessingInLoop(processId, avatarId);
    // The computation may have ended only since the file was last asked for.
    co_return co_await StatusAfter(progress, avatarId);
}

Routine<> SpecialFormatsExport::CheckForProcessingInLoop(std::string processId, std::string avatarId) {
    // Another living handler, or this one, already polls for the avatar. Otherwise the lookup has
    // just added an empty entry, or found one left by a destroyed handler, and it is filled below.
    if (AppState<ProcessAvatars>()[avatarId]) co_return;
    Log::Message("Start checking loop for processing {} of {} avatar", processId, avatarId);
    for (StringTwoStateEvent* other : otherCheckStatusEvents) other->InvokeSecondary(ExportStatus::Processing);
    AppState<ProcessAvatars>()[avatarId] = this;

    // A copy, because `CheckForCancel` puts a fresh token in the member. Reading `_cancel` later
    // would miss the cancellation meant for this loop.
    const Cancellation cancel = _cancel;
    std::string status = ExportStatus::Processing;
    while (status == ExportStatus::Processing) {
        co_await Delay(kPollSeconds, cancel);
        // A restart puts another computation in the place of a failed one.
        if (const std::string stored = GetProcessId(avatarId); !stored.empty()) processId = stored;
        try {
            status = co_await StatusAfter(co_await GetProcessingMessage(processId, avatarId), avatarId);
        } catch (const std::exception&) {
            Log::Exception();
            status = ExportStatus::Failure;
        }
        // Returns without touching the shared map: `CheckForCancel` has removed this handler's
        // entries, and a newer loop may have registered for the avatar since.
        if (cancel.IsCancelled()) co_return;
        Log::Message("Message for processing {} is {}", processId, WithoutQuery(status));
    }

    // The entry has to go before the other formats are asked to check again, since their checks
    // may want to start a loop of their own and would find the avatar taken.
    Cancel(avatarId);
    for (StringTwoStateEvent* other : otherCheckStatusEvents) other->InvokePrimary("");
    AnswerFor(avatarId, status);
}

void SpecialFormatsExport::CheckForCancel(const std::string& menuId) {
    if (menuId != kMenuId) return;
    // Cancels the loops that hold the old token and leaves a new one, so that a loop started when
    // the menu is opened again isn't cancelled from the outset.
    std::exchange(_cancel, {}).Cancel();
    // Entries of other handlers stay, as their loops are still running.
    std::erase_if(AppState<ProcessAvatars>(), [this](const auto& entry) { return entry.second == this; });
}

void SpecialFormatsExport::Cancel(const std::string& avatarId) {
    AppState<ProcessAvatars>().erase(avatarId);
}

// The status channel doesn't say which avatar an answer is for. One that arrives after the user
// has selected another avatar is therefore dropped, or it would be shown for the wrong one.
void SpecialFormatsExport::AnswerFor(const std::string& avatarId, std::string status) {
    const AvatarConfiguration* selected = avatarSelectEvent->LastPrimary();
    if (selected && selected->id == avatarId) AnswerStatus(std::move(status));
}

void SpecialFormatsExport::AddProcessIdToComputing(const std::string& avatarId, const std::string& processId) const {
    Processes().Append(avatarId + "_" + processId);
}

std::string SpecialFormatsExport::GetProcessId(const std::string& avatarId) const {
    // The first match wins, so a leftover entry would hide a newer computation. `ClearRequest`
    // therefore removes all of an avatar's entries before a restart.
    for (const std::string& entry : Processes().Entries()) {
        if (std::string processId = ProcessOf(entry, avatarId); !processId.empty()) return processId;
    }
    return "";
}

void SpecialFormatsExport::ClearRequest(const std::string& avatarId) const {
    // Both lists are cleared together, because a request left without its process id would read as
    // a failure.
    RequestedAvatars().RemoveIf([&](const std::string& entry) { return entry == avatarId; });
    Processes().RemoveIf([&](const std::string& entry) { return !ProcessOf(entry, avatarId).empty(); });
}

}  // namespace Vorn::GamesExport
