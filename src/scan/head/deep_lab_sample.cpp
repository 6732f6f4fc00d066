/*
 * Drives the head scan from camera frames to an accepted video. Every few frames one goes to the
 * assistant, whose events come back to the handlers here and to the marks, which change the
 * guidance and commit frames to the recording. After the sweeps the shot button has the newest
 * frame checked; a good photo is committed last and the recording is stopped and replayed.
 * Accepting reports its path, denying starts over. The pause flag holds examinations back until
 * the gyroscope check passes.
 */
#include "scan/head/deep_lab_sample.h"

#include "scan/recorder/scan_overlays.h"
#include "scan/recorder/stay_awake.h"

namespace Vorn::FaceAssistance {
namespace {

constexpr int kFramesPerExamination = 4;
constexpr const char* kTakePhotoText = "Look into the camera and take photo";

const char* ComplaintAbout(PhotoStatus status) {
    switch (status) {
        case PhotoStatus::NoFace: return "We don't see your face. Please take another shot";
        case PhotoStatus::NotInCenter: return "Your face is not in the center. Please take another shot";
        case PhotoStatus::TooFar: return "You are too far. Please take another shot";
        // Stands for NotAlign; CheckPhoto does not ask about Ok.
        default: return "Your head isn't align. Please take another shot";
    }
}

}  // namespace

MIRRORLING_REGISTER(DeepLabSample);

void DeepLabSample::Describe(Type<DeepLabSample>& type) {
    type.Field("fileName", &DeepLabSample::fileName)
        .Field("faceModelFile", &DeepLabSample::faceModelFile)
        .Field("events", &DeepLabSample::_events)
        .Field("textView", &DeepLabSample::_textView)
        .Field("record", &DeepLabSample::_record)
        .Field("recEvents", &DeepLabSample::_recEvents)
        .Field("doneEvent", &DeepLabSample::_doneEvent)
        .Field("green", &DeepLabSample::_green)
        .Field("red", &DeepLabSample::_red)
        .Field("face", &DeepLabSample::_face)
        .Field("denyButt", &DeepLabSample::_denyButt)
        .Field("acceptButt", &DeepLabSample::_acceptButt)
        .Field("gyro", &DeepLabSample::_gyro)
        .Field("canvasLoader", &DeepLabSample::_canvasLoader)
        .Field("marks", &DeepLabSample::_marks)
        .Field("takePhotoUI", &DeepLabSample::_takePhotoUI)
        .Field("shotButton", &DeepLabSample::_shotButton)
        .Field("denyPhotoButt", &DeepLabSample::_denyPhotoButt)
        .Field("photoPreview", &DeepLabSample::_photoPreview);
}

void DeepLabSample::OnStart() {
    _denyButt->onClick.Add(this, &DeepLabSample::DenyVideo);
    _acceptButt->onClick.Add(this, &DeepLabSample::AcceptVideo);
    _shotButton->onClick.Add(this, &DeepLabSample::TakeWideEyesShoot);
    _denyPhotoButt->onClick.Add(this, &DeepLabSample::WideEyesDeny);

    try {
        _faceAssistant = std::make_unique<FaceAssistant>(fileName, faceModelFile, _events);
    } catch (const ModelError&) {
        // The screen is told before the exception leaves, and nothing below is set up without an
        // assistant.
        _recEvents->OnProblem(Recorder::kModelProblem);
        throw;
    }

    MarksController* marks = _marks;
    // These subscriptions end with the assistant, whose destructor clears every list of the
    // events.
    _events->OnStartScan.Add(this, &DeepLabSample::ActivateFace);
    _events->OnFaceDetect.Add(this, &DeepLabSample::OnFaceDetect);
    _events->OnCorrectPose.Add(this, &DeepLabSample::OnHorStart);
    _events->OnHorizontal.Add(marks, &MarksController::HorizontalCheck);
    _events->OnVertical.Add(marks, &MarksController::VerticalCheck);
    _events->OnHorDone.Add(this, &DeepLabSample::HorDone);
    _events->OnVerStart.Add(this, &DeepLabSample::VertStart);
    _events->OnHorMove.Add(marks, &MarksController::HorLineMove);
    _events->OnVertMove.Add(marks, &MarksController::VertLineMove);
    _events->FrameCommit.Add(this, &DeepLabSample::CommitFrame);
    _events->OnWideEyesStart.Add(this, &DeepLabSample::OnWideEyesStart);

    _recEvents->OnTextureUpdate.Add(this, &DeepLabSample::OnTextureUpdate);
    _recEvents->SetBodyPart(Recorder::BodyPart::Head);
    Recorder::StayAwake(true);
    SetGyro();
}

void DeepLabSample::OnDestroy() {
    // No wait is needed: an inference that still runs keeps its model until it is over.
    _faceAssistant = nullptr;
    Recorder::StayAwake(false);
}

Routine<> DeepLabSample::SetGyro() {
    // The first check waits a frame, by when the gyroscope's own component has started too.
    do {
        co_await NextFrame();
    } while (!_gyro->Check());
    // The flag starts out true, so no frame is examined before this point.
    _onPause = false;
}

void DeepLabSample::OnTextureUpdate(const CameraFrame& frame) {
    // Kept even when the frame is not examined, since the shot button takes its photo from here.
    _latestFrame = frame;
    // The order of the tests matters: a paused frame is not counted, but one that arrives during
    // an examination is. Frames 1 to 3 are skipped and frame 4 is examined; if that takes until
    // after frame 8, the count is already past 4 and frame 9 is examined at once.
    if (_onPause || ++_framesCount < kFramesPerExamination || _task.IsRunning()) return;
    _framesCount = 0;
    _task = _faceAssistant->InvokeAsync(frame);
}

void DeepLabSample::OnFaceDetect() {
    _face->SetColor(_green);
    _textView->SetText("Align your head");
}

void DeepLabSample::OnHorStart() {
    // Recording has to run before the first sweep begins, as the assistant commits frames only
    // during the sweeps.
    _record->StartFaceRecord();
    _face->GetObject().SetActive(false);
    _marks->ActivateHor(true);
    _textView->SetText("Move your head left and right");
}

void DeepLabSample::HorDone() {
    _marks->HorDone();
    _textView->SetText("Back to the middle");
}

void DeepLabSample::VertStart() {
    _marks->ActivateVer(true);
    _textView->SetText("Move your head up and down");
}

void DeepLabSample::OnWideEyesStart() {
    _marks->ActivateVer(false);
    // Also brings back the face outline, hidden since the first sweep began.
    ShowPhotoControls(true);
    _textView->SetText(kTakePhotoText);
}

void DeepLabSample::TakeWideEyesShoot() {
    // Further presses are ignored while a photo is being checked.
    if (!_photoCheck.IsRunning()) _photoCheck = CheckPhoto(_latestFrame);
}

// The photo is taken by value because _latestFrame moves on while the check is awaited; the frame
// committed is the one that was judged.
Routine<> DeepLabSample::CheckPhoto(CameraFrame photo) {
    const PhotoStatus status = co_await _faceAssistant->CheckWidestPhoto(photo);
    if (status == PhotoStatus::Ok) {
        ShowPhotoControls(false);
        // Must come before SaveVideo, which stops the recording.
        CommitFrame(photo);
        SaveVideo();
    } else {
        _textView->SetText(ComplaintAbout(status));
        _wideEyesTex = Create<Texture>(*photo);
        ActivateWideEyesPreview(true);
    }
}

void DeepLabSample::ActivateWideEyesPreview(bool active) {
    // The preview and the photo controls exclude each other: the shot button's UI returns only
    // once the preview is dismissed.
    ShowPhotoControls(!active);
    _denyPhotoButt->GetObject().SetActive(active);
    if (active) {
        _photoPreview->Play(_wideEyesTex);
    } else {
        _photoPreview->Stop();
    }
}

void DeepLabSample::WideEyesDeny() {
    ActivateWideEyesPreview(false);
    _textView->SetText(kTakePhotoText);
}

Routine<> DeepLabSample::SaveVideo() {
    _canvasLoader->SetEnabled(true);
    // The path is kept in a member because AcceptVideo reports it later, after the user has
    // watched the replay.
    _videoPath = co_await _record->StopRecording();
    _recEvents->Replay(_videoPath);
    ActivateButtons(true);
    _textView->SetText("Looks good or you want to do another take?");
    _canvasLoader->SetEnabled(false);
    // Matters once the video is denied: the restarted assistant would otherwise examine frames
    // before SetGyro has checked the gyroscope again.
    _onPause = true;
}

void DeepLabSample::AcceptVideo() {
    ActivateButtons(false);
    _recEvents->ReplayEnd();
    _doneEvent->Invoke(_videoPath);
}

// Puts the marks, the assistant and the screen back to the start of a scan. The new recording
// begins only when the assistant announces a straight head again.
void DeepLabSample::DenyVideo() {
    _marks->Restart();
    // CommitFrame numbers frames from this count, so the next video starts at 0 again.
    _frameRecCount = 0;
    _faceAssistant->Restart();
    _recEvents->ReplayEnd();
    ActivateButtons(false);
    _face->SetColor(_red);
    _textView->SetText("Frame your head");
    // The outline was hidden when the photo passed its check.
    ActivateFace();
    SetGyro();
}

void DeepLabSample::ShowPhotoControls(bool show) {
    _takePhotoUI->SetActive(show);
    _face->GetObject().SetActive(show);
}

void DeepLabSample::ActivateButtons(bool active) {
    _denyButt->GetObject().SetActive(active);
    _acceptButt->GetObject().SetActive(active);
}

}  // namespace Vorn::FaceAssistance
