/*
 * Finds a front-facing camera, passes its newest frame to the preview and the hub on each update,
 * and turns frames into an MP4 file. The chosen device and resolution live in app-run state, so a
 * later recorder starts the same camera without searching again. RefreshPreview fills _frame,
 * whose size the writer needs, so the camera has to deliver before a recording can begin. Body
 * frames come from the loop in Recording, head frames from outside through CommitFrame.
 * StopRecording takes the writer away from both and finishes the file on a worker.
 */
#include "scan/recorder/record_video.h"

#include "core/app_run.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/worker.h"
#include "platform/media/mp4_writer.h"
#include "platform/media/recording_clock.h"
#include "scan/recorder/camera_params.h"
#include "scan/recorder/rec_files.h"

namespace Vorn::Recorder {
namespace {

// Body frames are taken at one rate and stamped at the other, so 30 seconds of filming give 300
// frames and 10 seconds of video.
constexpr int kFrameRate = 10;       // frames taken a second
constexpr int kClockFrameRate = 30;  // frames a second in the file
constexpr int kVideoBitRate = 10'000'000;
constexpr float kFirstHeadTimestamp = 125'071;  // nanoseconds
constexpr double kResumeDelay = 0.1;
constexpr Color kUnavailableGrey{0.5f, 0.5f, 0.5f, 1};

constexpr const char* kNoCameraProblem = "No front camera was found.";
constexpr const char* kCameraProblem = "The camera is not working. Another app may be using it.";
constexpr const char* kStorageProblem = "The video could not be saved. Check that there is free storage space.";

/// What all recorders of an app run share.
struct CameraChoice {
    std::vector<std::shared_ptr<CameraDevice>> query;
    size_t queryIndex = 0;
    std::shared_ptr<CameraDevice> device;
    std::vector<glm::ivec2> resolutions{{1920, 1080}};
    size_t resIndex = 0;
};

CameraChoice& Choice() {
    return AppState<CameraChoice>();
}

}  // namespace

MIRRORLING_REGISTER(RecordVideo);

void RecordVideo::Describe(Type<RecordVideo>& type) {
    type.Field("recorderEvents", &RecordVideo::_recorderEvents)
        .Field("imageFitter", &RecordVideo::imageFitter)
        .Field("switchIcon", &RecordVideo::switchIcon)
        .Field("playOnStart", &RecordVideo::_playOnStart);
    type.Method("Init", &RecordVideo::Init)
        .Method("SwitchCamera", &RecordVideo::SwitchCamera)
        .Method("SetBodyType", &RecordVideo::SetBodyType);
}

void RecordVideo::OnStart() {
    if (_playOnStart) Init();
}

Routine<> RecordVideo::Init() {
    if (!Choice().device) {
        CameraIntrinsic::CameraParams::Initialize();
        try {
            RecFiles::Current().Init(*_recorderEvents);
        } catch (const std::exception&) {
            _recorderEvents->OnProblem(kStorageProblem);
            throw;
        }
        // Not awaited: the handlers below are attached without waiting for the camera to come up.
        StartFrontFacePreview();
    } else {
        co_await StartDevice();
        _recorderEvents->OnDeviceStart();
    }
    _recorderEvents->OnStartRecord.Add(this, &RecordVideo::StartRecording);
    _recorderEvents->OnStopRecord.Answer(this, &RecordVideo::StopRecording);
    if (switchIcon) switchIcon->SetColor(Choice().query.size() > 1 ? Color::White() : kUnavailableGrey);
}

Routine<> RecordVideo::StartFrontFacePreview() {
    CameraChoice& choice = Choice();
    choice.query = Service<Cameras>().Devices();
    for (choice.queryIndex = 0; choice.queryIndex < choice.query.size(); ++choice.queryIndex) {
        if (!choice.query[choice.queryIndex]->IsFrontFacing()) continue;
        choice.device = choice.query[choice.queryIndex];
        co_await RestartDevice();
        co_return;
    }
    Log::Error("There is no needed device");
    _recorderEvents->OnProblem(kNoCameraProblem);
}

Routine<> RecordVideo::RestartDevice() {
    StopDevice();
    co_await StartDevice();
    // Reads _frame, so it must follow StartDevice, which throws Cancelled rather than return
    // without a frame.
    CurrentResIndex();
    _recorderEvents->OnDeviceStart();
}

Routine<> RecordVideo::StartDevice() {
    // The copy keeps this device alive and in use across the wait, even if SwitchCamera puts
    // another into the shared choice.
    const auto device = Choice().device;
    const glm::ivec2 resolution = Choice().resolutions.at(Choice().resIndex);
    Log::Message("Try use resolution: {}x{}", resolution.y, resolution.x);
    try {
        co_await device->StartRunning({.width = resolution.x, .height = resolution.y, .portrait = true});
    } catch (const std::exception&) {
        _recorderEvents->OnProblem(kCameraProblem);
        throw;
    }
    // StopDevice may have run during the wait, for instance from OnDisable. Then no preview
    // begins.
    if (!device->IsRunning()) throw Cancelled();

    _isPreviewing = true;
    // Fetched here and not at the next update, because the lines below and CurrentResIndex need
    // the frame at once.
    RefreshPreview();
    if (!_frame) throw Cancelled();
    Log::Message("Started camera preview with resolution {}x{}", _frame->width, _frame->height);
    imageFitter->ChangeTexture(_previewTexture);
}

void RecordVideo::StopDevice() {
    _isPreviewing = false;
    if (Choice().device) Choice().device->StopRunning();
}

void RecordVideo::RefreshPreview() {
    CameraFrame latest = Choice().device->LatestFrame();
    if (!latest) {
        // With the preview off, OnUpdate no longer calls this, so the problem is announced once
        // and not at every update.
        _isPreviewing = false;
        _recorderEvents->OnProblem(kCameraProblem);
    } else if (latest != _frame) {
        _frame = std::move(latest);
        if (!_previewTexture) _previewTexture = Create<Texture>();
        _previewTexture->SetPixels(*_frame);
    }
}

/// Moves to the smallest listed resolution that is no smaller than what the camera gave.
void RecordVideo::CurrentResIndex() {
    // Needs the list sorted from large to small with the long side in x, as a portrait frame has
    // its long side in height. With 1920, 1280 and 640 listed and a frame 1280 high, 1280 >= 1280
    // moves the index to 1, and 640 >= 1280 fails, so it stays there.
    CameraChoice& choice = Choice();
    // An index above 0, such as one that RecorderInit has moved on, is kept.
    if (choice.resIndex > 0) return;
    while (choice.resIndex + 1 < choice.resolutions.size() &&
           choice.resolutions[choice.resIndex + 1].x >= _frame->height) {
        ++choice.resIndex;
    }
}

void RecordVideo::SwitchCamera() {
    CameraChoice& choice = Choice();
    if (choice.query.size() < 2) return;
    // Unlocking and stopping act on the shared device, so both come before it is replaced.
    // Afterwards they would reach the new camera and leave the old one locked and running.
    DeviceLock(false);
    StopDevice();
    // Wraps round: with two cameras, index 1 leads to (1 + 1) % 2 = 0.
    choice.queryIndex = (choice.queryIndex + 1) % choice.query.size();
    choice.device = choice.query[choice.queryIndex];
    StartDevice();
}

bool RecordVideo::CheckAspect() const {
    // The division drops its remainder before the multiplication: a width of 1080 asks for a
    // height of 360 * 4 = 1440, and 1000 for 333 * 4 = 1332.
    return _frame && _frame->width < _frame->height && _frame->height == _frame->width / 3 * 4;
}

void RecordVideo::OnUpdate() {
    if (_isPreviewing) RefreshPreview();
    if (_frame) _recorderEvents->OnTextureUpdate(_frame);
}

void RecordVideo::OnDisable() {
    StopDevice();
}

void RecordVideo::OnAppPause(bool paused) {
    if (paused) return;
    Log::Message("Exit pause");
    if (Choice().device) ResumeAfterPause();
}

Routine<> RecordVideo::ResumeAfterPause() {
    co_await Delay(kResumeDelay);
    StopDevice();
    Log::Message("Start device");
    co_await StartDevice();
}

void RecordVideo::OnDestroy() {
    if (_recorderEvents) _recorderEvents->Clear();
    if (_recorder) DeleteRecording();
}

void RecordVideo::DeleteRecording() {
    // A writer that goes unfinished removes its file.
    _recorder = nullptr;
    DeviceLock(false);
}

void RecordVideo::DeviceLock(bool locked) {
    const auto& device = Choice().device;
    for (const CameraLock lock : {CameraLock::WhiteBalance, CameraLock::Focus, CameraLock::Exposure}) {
        if (device && device->SupportsLock(lock)) device->SetLock(lock, locked);
    }
}

// Opens the writer at the size of the current frame. A MediaError moves on to the next listed
// resolution and restarts the camera, so that the next try has a frame of the new size. With the
// single default entry, 0 + 1 == 1 ends the tries at the first failure. Without a frame, or with
// the list used up, _recorder stays null, which Recording and CommitFrame take as no recording.
Routine<> RecordVideo::RecorderInit() {
    _recorder = nullptr;
    while (_frame) {
        DeviceLock(true);
        try {
            _recorder = std::make_shared<Mp4Writer>(Folders::Current().data + "/scan_recording.mp4",
                                                    Mp4Format{.width = _frame->width,
                                                              .height = _frame->height,
                                                              .frameRate = kClockFrameRate,
                                                              .videoBitRate = kVideoBitRate});
            co_return;
        } catch (const MediaError&) {
            Log::Message("Resolution dont work: {}x{}", _frame->width, _frame->height);
            DeviceLock(false);
            // The index stays on the list, or no later scan of this run could start the camera.
            if (Choice().resIndex + 1 == Choice().resolutions.size()) {
                Log::Exception();
                _recorderEvents->OnProblem(kStorageProblem);
                co_return;
            }
        }
        ++Choice().resIndex;
        co_await RestartDevice();
    }
}

void RecordVideo::StartRecording() {
    _frameLoop.Cancel();
    _frameLoop = Recording();
}

Routine<> RecordVideo::Recording() {
    co_await RecorderInit();
    FixedIntervalClock clock(kClockFrameRate);
    // Each moment is counted from the one before it, so that waits which end late don't add up.
    for (double due = Clock::Now(); _recorder; co_await NextFrame()) {
        if (Clock::Now() < due) continue;
        _recorder->CommitFrame(_frame, clock.Timestamp());
        // Moments that were missed are dropped, not made up in a burst. With due at 10.00, a frame
        // taken at 10.02 sets it to 10.10, while one taken at 10.25 sets it to 10.25.
        due = std::max(due + 1.0 / kFrameRate, Clock::Now());
    }
}

void RecordVideo::CommitFrame(CameraFrame frame, int frameNumber) {
    if (!_recorder) return Log::Warning("Record not started");
    // The float division keeps the tenths: frame 5 lands at 0.5 s, about 500'125'071 ns. Whole
    // numbers would put frames 0 to 9 on one timestamp.
    const float timestamp = float(frameNumber) / kFrameRate * 1e9f + kFirstHeadTimestamp;
    _recorder->CommitFrame(std::move(frame), std::llrint(timestamp));
}

Task<std::string> RecordVideo::StopRecording() {
    // The loop ends and _recorder is emptied before the wait, so that no frame is committed during
    // Finish and OnDestroy leaves this file to the code below.
    _frameLoop.Cancel();
    const auto writer = std::exchange(_recorder, nullptr);
    DeviceLock(false);
    std::string recorded;
    try {
        if (!writer) throw MediaError("There is no recording to stop");
        recorded = co_await RunOnWorker([writer] { return writer->Finish(); });
        if (!IsDestroyed()) {
            const std::string saved = RecFiles::Current().SaveVideo(recorded, bodyType);
            _recorderEvents->AddMadeFile(saved);
            co_return saved;
        }
    } catch (const std::exception&) {
        // The path is still empty if Finish failed. It is set if saving failed, and then the
        // finished file has to go.
        if (!recorded.empty()) RemovePath(recorded);
        if (!IsDestroyed()) _recorderEvents->OnProblem(kStorageProblem);
        throw;
    }
    // Reached when the component was destroyed during the wait: nobody is left to take the video.
    RemovePath(recorded);
    throw Cancelled();
}

}  // namespace Vorn::Recorder
