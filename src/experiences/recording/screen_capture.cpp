/*
 * Records a camera and the app's sound into an MP4 file and takes PNG screenshots, as the hub's
 * events ask for them. A recording is a writer shared by a camera input and, if the scene has a
 * listener, an audio input. Starting builds these three, and stopping takes them out of the
 * members before the file is finished on a worker. The paths of a run's recordings are kept in
 * state that all recorders share, so that the clean-up at each start spares them.
 */
#include "experiences/recording/screen_capture.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/app_run.h"
#include "core/files.h"
#include "core/partial_files.h"
#include "core/settings.h"
#include "core/worker.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "platform/audio/audio_output.h"

namespace Vorn::Recorder {
namespace {

std::string RecordingsFolder() {
    return Folders::Current().data + "/recordings";
}

/// The recordings that the screen recorders of this run have begun, finished or not. Each recorder's clean-up leaves
/// them, since content may bring a second recorder while a first one's file waits to be shared.
struct RunRecordings {
    std::set<std::string> paths;
    int count = 0;
};

RunRecordings& OfThisRun() {
    return AppState<RunRecordings>();
}

/// A new path for each recording of the run, whichever recorder makes it.
std::string NewRecordingPath() {
    const std::tm now = fmt::localtime(static_cast<std::time_t>(Clock::Utc()));
    // The counter keeps recordings of the same second apart: their names end in -1.mp4 and -2.mp4,
    // for instance.
    std::string path =
        fmt::format("{}/Mirrorling-{:%Y%m%d-%H%M%S}-{}.mp4", RecordingsFolder(), now, ++OfThisRun().count);
    // The path is noted before a writer gets it, so another recorder's clean-up already finds it
    // among the run's own.
    OfThisRun().paths.insert(path);
    return path;
}

/// Deletes what a killed run left behind.
void RemoveLeftovers() {
    // With an error code, a folder that doesn't exist yet gives an empty range instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(RecordingsFolder(), error)) {
        // A file that is being written has a name of its own, beside the one it will have.
        const std::string path = entry.path().string();
        const bool ours = std::ranges::any_of(OfThisRun().paths, [&](const std::string& own) {
            return path == own || path.starts_with(own + kPartialMark);
        });
        if (!ours) RemoveTree(path);
    }
}

}  // namespace

MIRRORLING_REGISTER(ScreenCapture);

void ScreenCapture::Describe(Type<ScreenCapture>& type) {
    type.Field("videoWidth", &ScreenCapture::videoWidth);
    type.Field("_captureEvents", &ScreenCapture::_captureEvents).Field("_cameraEvent", &ScreenCapture::_cameraEvent);
}

Mp4Format ScreenCapture::VideoFormat(int width, float aspect) {
    // Clearing the lowest bit makes the height even. A width of 720 with an aspect of 0.46 gives
    // 1565.2, which is cut to 1565 and then lowered to 1564.
    return {.width = width,
            .height = static_cast<int>(width / aspect) & ~1,
            .frameRate = 30,
            .sampleRate = AudioOutput::kSampleRate,
            .channelCount = AudioOutput::kChannels,
            .videoBitRate = 20'000'000,
            .keyframeInterval = 2,
            .audioBitRate = 64'000};
}

void ScreenCapture::OnStart() {
    _captureEvents->OnStartRecord.Add(this, &ScreenCapture::StartRecord);
    _captureEvents->OnStopRecord.Answer(this, &ScreenCapture::StopRecord);
    _captureEvents->OnScreenshot.Answer(this, &ScreenCapture::Screenshot);
    _cameraEvent->OnEvent.Add(this, &ScreenCapture::ChangeCam);
    _audioListener = SceneManager::Current().FindComponent<AudioListener>();
    RemoveLeftovers();
}

void ScreenCapture::OnDestroy() {
    // The inputs go before the writer that they feed. A file that is already being finished is not
    // affected, since `StopRecord` has moved its writer out of the member.
    _cameraInput.reset();
    _audioInput.reset();
    _recorder.reset();
}

Ref<Camera> ScreenCapture::RecordedCamera() const {
    if (!_cameraEvent->Last()) throw MediaError("There is no camera to record");
    return _cameraEvent->Last();
}

void ScreenCapture::StartRecord() {
    if (_recorder) return;
    _startFailure = nullptr;
    try {
        const Ref<Camera> camera = RecordedCamera();
        const Mp4Format format = VideoFormat(videoWidth, camera->Aspect());
        // Both inputs get this one clock, so that sound and picture are timed alike.
        const RealtimeClock clock;
        MakeFolder(RecordingsFolder());
        _recorder = std::make_shared<Mp4Writer>(NewRecordingPath(), format);
        if (_audioListener) _audioInput = std::make_unique<AudioInput>(_recorder, clock, *_audioListener);
        _cameraInput = std::make_unique<CameraInput>(_recorder, format, clock, camera);
    } catch (const std::exception&) {
        // The writer may already be set when a later step fails. `StartRecord` then does nothing
        // until `StopRecord` has emptied the member.
        _startFailure = std::current_exception();
    }
}

Task<std::string> ScreenCapture::StopRecord() {
    // Once the writer has left the member, a new recording can start while this file is still
    // being finished.
    std::shared_ptr<Mp4Writer> recorder = std::move(_recorder);
    _audioInput.reset();
    if (const auto cameraInput = std::move(_cameraInput)) cameraInput->Finish();
    // The members are empty by now, so a failed start doesn't block the next one. The exchange
    // makes sure that the failure is reported only once.
    if (_startFailure) std::rethrow_exception(std::exchange(_startFailure, nullptr));
    if (!recorder) throw MediaError("Nothing is being recorded");

    const std::string path = co_await RunOnWorker([recorder] { return recorder->Finish(); });
    // The component may have been destroyed during the wait. Its hub is then left alone, and the
    // finished file is deleted because nobody will receive its path.
    if (!IsDestroyed()) {
        _captureEvents->AddMadeFile(path);
        co_return path;
    }
    RemovePath(path);
    throw Cancelled();
}

std::string ScreenCapture::Screenshot() {
    const Ref<RenderTexture> picture = Create<RenderTexture>(ScreenSize().x, ScreenSize().y);
    RecordedCamera()->RenderTo(*picture);
    const std::string path = Folders::Current().data + "/screenShot.png";
    WriteFile(path, EncodePng(picture->ReadPixels(), /*withAlpha=*/false));
    _captureEvents->AddMadeFile(path);
    return path;
}

void ScreenCapture::ChangeCam(Ref<Camera> camera) {
    // Without a recording there is nothing to switch, as `StartRecord` reads the channel's last
    // camera itself.
    if (_cameraInput) _cameraInput->SetCamera(std::move(camera));
}

}  // namespace Vorn::Recorder
