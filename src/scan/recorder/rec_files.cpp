#include "scan/recorder/rec_files.h"

#include <fmt/chrono.h>

#include <filesystem>
#include <utility>

#include "core/app_run.h"
#include "core/files.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/worker.h"
#include "platform/zip/zip_writer.h"
#include "scan/recorder/camera_params.h"

namespace Vorn::Recorder {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotoQuality = 97;

std::string ReadableTime(std::int64_t nanoseconds) {
    return fmt::format("{:%F %T}", fmt::localtime(std::time_t(nanoseconds / 1'000'000'000)));
}

}  // namespace

MIRRORLING_REGISTER(DeviceRecEvents);

std::string CaptureFolder() {
    return Folders::Current().data + "/tempVideos";
}

std::int64_t LastWriteTime(const std::string& path) {
    const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(path));
    return std::chrono::nanoseconds(written.time_since_epoch()).count();
}

RecFiles& RecFiles::Current() {
    return AppState<RecFiles>();
}

void RecFiles::Init(DeviceRecEvents& events) {
    _recorderEvents = &events;
    MakeFolder(CaptureFolder());
}

std::string RecFiles::MakePartFolder() const {
    const std::string folder = CaptureFolder() + "/" + _recorderEvents->BodyPart();
    MakeFolder(folder);
    return folder;
}

std::string RecFiles::SaveVideo(const std::string& recordedPath, const std::string& bodyType) {
    const std::string folder = MakePartFolder(), target = folder + "/rgb.mp4";
    // A rename replaces the earlier video in one step, so a failure leaves that one in place.
    fs::rename(recordedPath, target);
    fs::last_write_time(CaptureFolder(), fs::file_time_type::clock::now());
    Log::Message("Saved recording to: {}", target);
    CameraIntrinsic::CameraParams::SaveCameraParams(folder, bodyType);
    return target;
}

Routine<std::string> RecFiles::SaveZip() {
    // The stored time counts only once its zip exists, so a second call must see how the first one ends.
    while (_zipping.IsRunning()) co_await NextFrame();

    const std::int64_t changed = LastWriteTime(CaptureFolder());
    Log::Message("video folder LastWriteTime = {}\nlast saved time = {}", ReadableTime(changed),
                 ReadableTime(_lastTimeTempFolderChanged));
    // Taken, so that a second call while this zip is on its way gives nothing; a refusal gives it back.
    const std::string unsent = std::exchange(_unsentZip, "");
    if (changed == _lastTimeTempFolderChanged) {
        if (unsent.empty()) co_return "";
        if (FileExists(unsent)) co_return unsent;
    }

    const std::string path = fmt::format("{}/result{}.zip", Folders::Current().data, _zipNum++);
    try {
        _zipping = RunOnWorker([folder = CaptureFolder(), path] { ZipFolder(folder, path); });
        co_await _zipping;
    } catch (...) {
        _unsentZip = unsent;
        throw;
    }
    _lastTimeTempFolderChanged = changed;
    _lastZip = path;
    // The new zip holds everything the unsent one did, and only one copy of the recordings is kept.
    if (!unsent.empty() && unsent != path) DeleteFile(unsent);
    co_return path;
}

void RecFiles::ForgetZip(const std::string& path) {
    if (path == _lastZip)
        _unsentZip = path;
    else
        DeleteFile(path);
}

Task<std::string> RecFiles::SaveJPG(CameraFrame picture) {
    return RunOnWorker([picture, path = fmt::format("{}/{}.jpg", MakePartFolder(), _photoNum++)] {
        WriteFile(path, EncodeJpeg(*picture, kPhotoQuality));
        return path;
    });
}

std::optional<Bitmap> RecFiles::LoadJPG(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    return DecodeImage(ReadBytes(path));
}

void RecFiles::ClearDirectory() const {
    DeleteAllInDirectory(CaptureFolder());
}

void RecFiles::DeleteAllInDirectory(const std::string& folder) {
    RemoveTree(folder);
}

void RecFiles::DeleteFile(const std::string& path) {
    fs::remove(path);
}

}  // namespace Vorn::Recorder
