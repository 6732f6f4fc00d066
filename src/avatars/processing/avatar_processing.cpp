#include "avatars/processing/avatar_processing.h"

#include "core/log.h"

namespace Mirrorling {
namespace {

constexpr int kFirstReadAttempts = 3;
constexpr double kSecondsBetweenAttempts = 1;
constexpr double kPollSeconds = 15;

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
}

void AvatarProcessing::OnStart() {
    uploadEvent->OnSecondaryEvent.Add(this, &AvatarProcessing::Processing);
    processingEvent->OnPrimaryEvent.Add(this, &AvatarProcessing::Processing);
    processingEvent->OnSecondaryEvent.Add(this, &AvatarProcessing::StopPolling);
    processingFailsEvent->OnEvent.Add(this, &AvatarProcessing::StopPolling);
}

void AvatarProcessing::StopPolling(const std::string& avatarId) {
    if (auto poll = _polls.extract(avatarId)) poll.mapped().Cancel();
}

void AvatarProcessing::OnDestroy() {
    for (const auto& [avatarId, poll] : _polls) {
        if (poll.IsRunning()) Log::Warning("Cancel processing timer");
    }
}

Task<std::shared_ptr<ScanMetaData>> AvatarProcessing::ReadScan(const std::string& avatarId) const {
    return avatarServer->Last()->UserAvatar().GetAvatarScanData(user->Last(), avatarId);
}

Routine<> AvatarProcessing::Processing(std::string avatarId) {
    std::shared_ptr<ScanMetaData> scan;
    for (int attempt = 0; attempt < kFirstReadAttempts && !scan; ++attempt) {
        scan = co_await ReadScan(avatarId);
        if (!scan) co_await Delay(kSecondsBetweenAttempts);
    }
    if (!scan) {
        Log::Warning("AvatarProcessing: Can't get scan for processing status");
        co_return;
    }

    Log::Message("Processing: Scan status: {}", scan->status);
    if (scan->status == ScanStatus::UploadDone) {
        co_await RunScan(avatarId, scan->id);
    } else if (IsComputing(*scan)) {
        if (!_polls[avatarId].IsRunning()) _polls[avatarId] = ProcessingProgress(scan->eta_minutes, avatarId);
    } else if (scan->status != ScanStatus::CalcOk) {
        processingFailsEvent->Invoke(avatarId);
    } else if (processingEvent->LastSecondary() != avatarId) {
        // It was told about while it was still being made, and finished before this look.
        processingEvent->InvokeSecondary(avatarId);
    }
}

Routine<> AvatarProcessing::RunScan(std::string avatarId, std::string scanId) {
    const bool repeats = !_runBefore.insert(scanId).second;
    if (repeats) co_await Delay(kPollSeconds);
    co_await scanServer->Last()->Scans().ScanRun(scanId);
    // This starts a new watch, which finds out whether the run has begun.
    processingEvent->InvokePrimary(avatarId);
}

Routine<> AvatarProcessing::ProcessingProgress(int minutes, std::string avatarId) {
    std::shared_ptr<ScanMetaData> scan;
    do {
        processingProgressEvent->Invoke(avatarId + "&" + std::to_string(std::max(minutes, 1)));
        co_await Delay(kPollSeconds);
        // A read that fails is tried again at the next poll.
        scan = co_await ReadScan(avatarId);
        if (!scan) Log::Warning("AvatarProcessing: Can't get scan for processing status");
        if (scan) minutes = scan->eta_minutes;
    } while (!scan || IsComputing(*scan));

    _polls.erase(avatarId);
    if (scan->status == ScanStatus::CalcOk) {
        processingEvent->InvokeSecondary(avatarId);
    } else {
        processingFailsEvent->Invoke(avatarId);
    }
}

}  // namespace Mirrorling
