#include "scan/upload/scan_uploader.h"

#include <stdexcept>

#include "core/files.h"
#include "core/log.h"
#include "core/worker.h"
#include "scan/recorder/rec_files.h"

namespace Mirrorling {
namespace {

Task<Bytes> ReadZip(std::string path) {
    return RunOnWorker([path] { return ReadBytes(path); });
}

}  // namespace

MIRRORLING_REGISTER(ScanUploader);

void ScanUploader::Describe(Type<ScanUploader>& type) {
    type.Field("scanServer", &ScanUploader::_scanServer)
        .Field("userConfiguration", &ScanUploader::_userConfiguration)
        .Field("uploadEvent", &ScanUploader::_uploadEvent)
        .Field("progressEvent", &ScanUploader::progressEvent)
        .Field("processingFailsEvent", &ScanUploader::processingFailsEvent)
        .Field("onPackingFailed", &ScanUploader::onPackingFailed);
    type.Method("UploadZip", &ScanUploader::UploadZip).Method("FakeUpload", &ScanUploader::FakeUpload);
}

Routine<> ScanUploader::UploadZip() {
    Bytes zip;
    try {
        const std::string path = co_await Vorn::Recorder::RecFiles::Current().SaveZip();
        if (path.empty()) co_return;
        zip = co_await ReadZip(path);
    } catch (const std::exception&) {
        onPackingFailed();
        throw;
    }
    const auto avatar = co_await InitAvatar();
    if (!avatar) co_return;
    Log::Message("New avatar initiated {}", avatar->id);
    co_await Upload(*avatar, std::move(zip));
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
