#include "avatars/processing/avatar_processing.h"

#include "core/log.h"

namespace Mirrorling {
namespace {

constexpr int kQuickReads = 3;
constexpr double kSecondsBetweenQuickReads = 1;
constexpr double kPollSeconds = 15;
constexpr const char* kUnread = "AvatarProcessing: Can't get scan for processing status";

bool IsComputing(const ScanMetaData& scan) {
    return scan.status == ScanStatus::CalcQueued || scan.status == ScanStatus::CalcProcessing;
}

}  // namespace

MIRRORLING_REGISTER(AvatarProcessing);

void AvatarProcessing::Describe(Type<AvatarProcessing>& type) {
    using Self = AvatarProcessing;
    type.Field("scanServer", &Self::scanServer).Field("avatarServer", &Self::avatarServer).Field("user", &Self::user);
    type.Field("uploadEvent", &Self::uploadEvent).Field("processingEvent", &Self::processingEvent);
    type.Field("processingProgressEvent", &Self::processingProgressEvent);
    type.Field("processingFailsEvent", &Self::processingFailsEvent);
    type.Field("avatarConfigurationCreatedEvent", &Self::avatarConfigurationCreatedEvent);
}

void AvatarProcessing::OnStart() {
    uploadEvent->OnSecondaryEvent.Add(this, &AvatarProcessing::Processing);
    processingEvent->OnPrimaryEvent.Add(this, &AvatarProcessing::Processing);
    processingEvent->OnSecondaryEvent.Add(this, &AvatarProcessing::OnProcessed);
    processingFailsEvent->OnEvent.Add(this, &AvatarProcessing::StopWatching);
    avatarConfigurationCreatedEvent->OnSecondaryEvent.Add(this, &AvatarProcessing::OnAvatarDeleted);
    user->OnEvent.Add(this, &AvatarProcessing::OnUserChanged);
}

void AvatarProcessing::OnDestroy() {
    // The watches end with the component.
    for (const auto& [avatarId, watch] : _cancelTokenSource) {
        if (watch.routine.IsRunning() && !watch.ending) Log::Warning("Cancel processing timer");
    }
}

std::string AvatarProcessing::AccountId() const {
    return user->Last() ? user->Last()->UserId() : "";
}

void AvatarProcessing::Processing(const std::string& avatarId) {
    // Whoever tells of it has found it unfinished, so its end is still to be told.
    _announced.erase(avatarId);
    Watch& watch = _cancelTokenSource[avatarId];
    if (watch.routine.IsRunning()) return;
    watch.accountId = AccountId();
    watch.ending = false;
    watch.routine = Watching(avatarId);
}

void AvatarProcessing::OnProcessed(const std::string& avatarId) {
    _announced.insert(avatarId);
    StopWatching(avatarId);
}

void AvatarProcessing::StopWatching(const std::string& avatarId) {
    if (const auto watch = _cancelTokenSource.find(avatarId); watch != _cancelTokenSource.end()) Cancel(watch->second);
}

void AvatarProcessing::Cancel(Watch& watch) {
    if (!watch.routine.IsRunning()) return;
    // A watch that tells of the end itself is not cut short.
    if (!watch.ending) Log::Warning("Cancel processing timer");
    watch.routine.Cancel();
}

void AvatarProcessing::OnAvatarDeleted(Ref<AvatarConfiguration> config) {
    if (config) StopWatching(config->id);
}

void AvatarProcessing::OnUserChanged() {
    // The avatars of the account before are none of this one's business, and its tokens can't read them.
    const std::string accountId = AccountId();
    for (auto& [avatarId, watch] : _cancelTokenSource) {
        if (watch.accountId != accountId) Cancel(watch);
    }
}

Task<IUserAvatarApi::ScanRead> AvatarProcessing::ReadScan(std::string avatarId) {
    // A reply that can't be read comes back as a read that failed.
    co_return co_await avatarServer->Last()->UserAvatar().ReadAvatarScan(user->Last(), avatarId);
}

Routine<> AvatarProcessing::Watching(std::string avatarId) {
    // What it raises leads back to `Processing`, which must find it in the table by then.
    co_await NextFrame();
    if (!user->Last()) co_return;
    int failedReads = 0;
    bool polling = false;
    for (;;) {
        const IUserAvatarApi::ScanRead read = co_await ReadScan(avatarId);
        if (read.gone) {
            Log::Message("Processing: The avatar is gone: {}", avatarId);
            co_return;
        }
        if (!read.scan) {
            // A read that fails tells nothing of the scan: it is tried again, quickly at first.
            const bool quickly = !polling && ++failedReads < kQuickReads;
            if (!quickly) Log::Warning(kUnread);
            co_await Delay(quickly ? kSecondsBetweenQuickReads : kPollSeconds);
            continue;
        }

        const ScanMetaData& scan = *read.scan;
        Log::Message("Processing: Scan status: {}", scan.status);
        if (scan.status == ScanStatus::UploadDone) {
            co_await RunScan(avatarId, scan.id);
        } else if (IsComputing(scan)) {
            // The list may still show the upload, when the computation began without being asked to.
            if (!std::exchange(polling, true)) processingEvent->InvokePrimary(avatarId);
            co_await ProcessingProgress(scan.eta_minutes, avatarId);
        } else {
            _cancelTokenSource[avatarId].ending = true;
            if (scan.status != ScanStatus::CalcOk) {
                processingFailsEvent->Invoke(avatarId);
            } else if (!_announced.contains(avatarId)) {
                processingEvent->InvokeSecondary(avatarId);
            }
            co_return;
        }
    }
}

Task<> AvatarProcessing::ProcessingProgress(int minutes, std::string avatarId) {
    processingProgressEvent->Invoke(avatarId + "&" + std::to_string(std::max(minutes, 1)));
    co_await Delay(kPollSeconds);
}

Routine<> AvatarProcessing::RunScan(std::string avatarId, std::string scanId) {
    const bool repeats = !_runBefore.insert(scanId).second;
    if (repeats) co_await Delay(kPollSeconds);
    co_await scanServer->Last()->Scans().ScanRun(scanId);
    // The list shows it as being computed. The watch then reads whether the run has begun.
    processingEvent->InvokePrimary(avatarId);
}

}  // namespace Mirrorling
