#include "scan/upload/scan_uploader.h"

#include <filesystem>
#include <stdexcept>

#include "core/app_run.h"
#include "core/files.h"
#include "core/log.h"
#include "core/worker.h"
#include "platform/preferences/preferences.h"
#include "scan/recorder/rec_files.h"

namespace Mirrorling {
namespace {

/// Holds the account whose recordings wait to be sent again. It outlives the run, so that a start sends them.
constexpr std::string_view kWaitingKey = "ScanUploadWaiting";
constexpr double kFirstRetrySeconds = 2;
constexpr double kLongestRetrySeconds = 60;

Task<Bytes> ReadZip(std::string path) {
    return RunOnWorker([path] { return ReadBytes(path); });
}

/// The uploads of the run that are on their way from the zip to the avatar's init, whichever uploader runs them: the
/// waiting recordings are sent by one at a time.
int& RunningUploads() {
    struct Count {
        int running = 0;
    };
    return AppState<Count>().running;
}

/// Counts a running upload for as long as its frame lives, cancelled or not.
class Counted {
public:
    Counted() { ++RunningUploads(); }
    ~Counted() { --RunningUploads(); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

}  // namespace

MIRRORLING_REGISTER(ScanUploader);

void ScanUploader::Describe(Type<ScanUploader>& type) {
    type.Field("scanServer", &ScanUploader::_scanServer)
        .Field("userConfiguration", &ScanUploader::_userConfiguration)
        .Field("uploadEvent", &ScanUploader::_uploadEvent)
        .Field("progressEvent", &ScanUploader::progressEvent)
        .Field("processingFailsEvent", &ScanUploader::processingFailsEvent)
        .Field("onPackingFailed", &ScanUploader::onPackingFailed)
        .Field("onUploadRefused", &ScanUploader::onUploadRefused);
    type.Method("UploadZip", &ScanUploader::UploadZip).Method("FakeUpload", &ScanUploader::FakeUpload);
    type.Method("SendAgain", &ScanUploader::SendAgain);
}

void ScanUploader::OnStart() {
    // Left by a run that couldn't hand them over.
    if (WaitingFor()) _sendingAgain = SendWhileWaiting();
}

Routine<> ScanUploader::UploadZip() {
    const Counted running;
    std::string path;
    Bytes zip;
    try {
        path = co_await Vorn::Recorder::RecFiles::Current().SaveZip();
        if (path.empty()) co_return;
        zip = co_await ReadZip(path);
    } catch (const std::exception&) {
        onPackingFailed();
        throw;
    }
    const auto avatar = co_await InitAvatar();
    if (!avatar) {
        WaitWithRecordings(path);
        co_return;
    }
    // The recordings have their avatar now, and a second one must not be made of them.
    Preferences::Current().DeleteKey(kWaitingKey);
    Log::Message("New avatar initiated {}", avatar->id);
    co_await Upload(*avatar, std::move(zip));
}

void ScanUploader::SendAgain() {
    if (CanSendAgain()) UploadZip();
}

void ScanUploader::WaitWithRecordings(const std::string& zip) {
    Vorn::Recorder::RecFiles::Current().ForgetZip(zip);
    Preferences::Current().SetString(kWaitingKey, _userConfiguration->UserId());
    onUploadRefused();
    if (!_sendingAgain.IsRunning()) _sendingAgain = SendWhileWaiting();
}

std::optional<std::string> ScanUploader::WaitingFor() const {
    if (!Preferences::Current().HasKey(kWaitingKey)) return std::nullopt;
    return Preferences::Current().GetString(kWaitingKey);
}

bool ScanUploader::CanSendAgain() const {
    // Recordings go only to the account that made them, and only once at a time.
    return RunningUploads() == 0 && _userConfiguration->HasAccount() && WaitingFor() == _userConfiguration->UserId();
}

Routine<> ScanUploader::SendWhileWaiting() {
    double wait = kFirstRetrySeconds;
    while (WaitingFor()) {
        co_await Delay(wait);
        if (!CanSendAgain()) continue;
        wait = std::min(2 * wait, kLongestRetrySeconds);
        try {
            co_await UploadZip();
        } catch (const std::exception& error) {
            Log::Warning("The waiting recordings can't be sent: {}", error.what());
            // Recordings that are gone can wait no longer.
            if (!std::filesystem::is_directory(Vorn::Recorder::CaptureFolder()))
                Preferences::Current().DeleteKey(kWaitingKey);
        }
    }
}

Routine<> ScanUploader::FakeUpload(std::string path) {
    // Bound in content, which may have been downloaded: it must send away neither the user's other files nor the app's
    // own, such as the account's tokens.
    if (!IsWithin(path, Vorn::Recorder::CaptureFolder()))
        throw std::runtime_error("A test upload takes only a file of the capture folder");
    Bytes zip = co_await ReadZip(path);
    _fakeProperties = co_await InitAvatar();
    if (_fakeProperties) co_await Upload(*_fakeProperties, std::move(zip));
}

Routine<std::optional<Vorn::ScanSDK::AvatarProperties>> ScanUploader::InitAvatar() {
    auto avatar = co_await _scanServer->Scans().ScanInit(_scanServer->DefaultScanInit(), *_userConfiguration);
    if (!avatar) Log::Error("Scan init fails");
    co_return avatar;
}

Routine<> ScanUploader::Upload(Vorn::ScanSDK::AvatarProperties avatar, Bytes zip) {
    _uploadEvent->InvokePrimary(avatar.id);
    const auto report = [progress = progressEvent](float uploaded, float) { progress->Invoke(uploaded); };
    bool uploaded = false;
    try {
        auto& scans = _scanServer->Scans();
        uploaded =
            (co_await scans.ScanUploadFile(avatar.scan_id, avatar.id + ".zip", std::move(zip), report)).has_value();
    } catch (const std::exception& error) {
        Log::Error("The upload of avatar {} failed: {}", avatar.id, error.what());
    }
    // The end is announced however the upload went: the processing watch that it starts finds the scan where the
    // upload left it.
    _uploadEvent->InvokeSecondary(avatar.id);
    if (!uploaded && processingFailsEvent) processingFailsEvent->Invoke(avatar.id);
}

}  // namespace Mirrorling
