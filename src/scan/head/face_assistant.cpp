/*
 * Examines one frame at a time and moves the head scan through its states. A frame is first
 * searched for a centred, near face; later ones are blended into a smoothed head position, which
 * decides when the pose is straight and which sweep segment is reached. Each change of state is
 * announced through the shared events, and frames chosen for the video go out the same way. Once
 * the sweeps are over, only CheckWidestPhoto measures anything.
 */
#include "scan/head/face_assistant.h"

#include "core/files.h"

namespace Vorn::FaceAssistance {
namespace {

constexpr float kScoreThreshold = 0.7f;
constexpr float kIouThreshold = 0.3f;
constexpr float kSmallestFaceArea = 0.2f;
constexpr double kSettleTime = 1;  // seconds from the straight pose to the first sweep

bool IsCentred(float coordinate) {
    return coordinate > 0.35f && coordinate < 0.65f;
}

}  // namespace

// Checks the centre before the size, so a small face off to the side is reported as NotInCenter. A
// centred box of 0.4 by 0.4 covers 0.16 and is TooFar, one of 0.5 by 0.5 covers 0.25 and passes.
PhotoStatus JudgeFaces(const std::vector<Detection>& faces) {
    if (faces.empty()) return PhotoStatus::NoFace;
    const Rect& face = faces.front().rect;
    if (!IsCentred(face.Center().x) || !IsCentred(face.Center().y)) return PhotoStatus::NotInCenter;
    return face.width * face.height < kSmallestFaceArea ? PhotoStatus::TooFar : PhotoStatus::Ok;
}

FaceAssistant::FaceAssistant(const std::string& headModelFile, const std::string& faceModelFile,
                             Ref<FaceAssistantEvents> events)
    : _events(std::move(events)), _faceDetect(std::make_shared<FaceDetect>(faceModelFile)) {
    // Exactly one of _headModel and _estimator is set, which ReadyCalc and TakeStraightPose rely
    // on. Only a missing file selects the estimator; a file that is there but unusable throws.
    if (FileExists(ModelPath(headModelFile))) {
        _headModel = std::make_shared<HeadPositionModel>(headModelFile);
    } else {
        _estimator.emplace(kFaceLandmarkModel, kFaceGeometry);
    }
    Restart();
}

FaceAssistant::~FaceAssistant() {
    if (_events) _events->Clear();
}

void FaceAssistant::Restart() {
    // Assigning whole new sweeps also returns their other fields, such as framesRec, to their
    // defaults.
    _horizontal = {.segmentsCount = kHorizontalSegments};
    _vertical = {.segmentsCount = kVerticalSegments};
    _state = FaceScanningState::FaceDetection;
    _latestRotation = _previousRotation = std::nullopt;
    // Forgets the straight pose taken from the previous run.
    if (_estimator) _estimator->TakeAsLevel({});
}

Routine<> FaceAssistant::InvokeAsync(CameraFrame frame) {
    using enum FaceScanningState;
    if (_state == FaceDetection) {
        _events->OnStartScan();
        if (co_await CheckFace(frame) == PhotoStatus::Ok) Advance(_events->OnFaceDetect);
        co_return;
    }
    // Relies on the order of the states. Stopping before ReadyCalc leaves _position to the photo
    // check.
    if (_state >= WidestEyes || !co_await ReadyCalc(frame)) co_return;

    // TakeStraightPose comes last because it changes the level that later readings are measured
    // from, which only a centred head may do.
    if (_state == CorrectInitialHeadPose && _position.CheckCenterAlignHead() && TakeStraightPose()) {
        co_await Delay(kSettleTime);
        CorrectPoseDone();
    } else if (_state == HorizontalSegments) {
        HorizontalCheck(frame);
    } else if (_state == ToMiddle && _position.CheckCenterAlignHead()) {
        ToVertical();
    } else if (_state == VerticalSegments) {
        VerticalCheck(frame);
    }
}

Routine<PhotoStatus> FaceAssistant::CheckWidestPhoto(CameraFrame photo) {
    const PhotoStatus status = co_await CheckFace(photo);
    if (status != PhotoStatus::Ok) co_return status;
    // The photo is blended into the smoothed position with a weight of 0.8, so earlier frames
    // still count a little: from 0.9, a photo at 0.5 gives 0.58, just inside the limit of 0.6.
    const bool measured = co_await ReadyCalc(photo);
    co_return (measured && _position.CheckCenterAlignHead()) ? PhotoStatus::Ok : PhotoStatus::NotAlign;
}

Routine<PhotoStatus> FaceAssistant::CheckFace(CameraFrame frame) {
    co_return JudgeFaces(co_await _faceDetect->InvokeAsync(frame, kScoreThreshold, kIouThreshold));
}

Routine<bool> FaceAssistant::ReadyCalc(CameraFrame frame) {
    if (_headModel) {
        const Vec3 reading = co_await _headModel->InvokeAsync(frame);
        _position.FaceCenter(reading);
        co_return true;
    }
    // Emptied before measuring, so a frame without a usable face breaks the sequence: after a
    // measured, a failed and a measured frame, the previous rotation is empty and no straight pose
    // is taken.
    _previousRotation = std::exchange(_latestRotation, std::nullopt);
    // A face upside down would be measured as an upright one.
    const auto faces = co_await _faceDetect->InvokeEitherWayUpAsync(frame, kScoreThreshold, kIouThreshold);
    if (faces.empty()) co_return false;
    const std::optional<HeadRotation> rotation = co_await _estimator->InvokeAsync(frame, faces.front());
    if (!rotation) co_return false;
    _latestRotation = rotation;
    _position.FaceCenter(_estimator->Reading(*rotation));
    co_return true;
}

bool FaceAssistant::TakeStraightPose() {
    if (!_estimator) return true;
    if (!_latestRotation || !_previousRotation ||
        !HeadPositionEstimator::MayBeLevel(*_latestRotation, *_previousRotation)) {
        return false;
    }
    _estimator->TakeAsLevel(*_latestRotation);
    // What was smoothed so far was measured from another pose.
    _position.StartAt(_estimator->Reading(*_latestRotation));
    return true;
}

void FaceAssistant::HorizontalCheck(const CameraFrame& frame) {
    _events->OnHorMove(_position.moving_x);
    // Looks at the sweep as earlier frames left it, so the frame that completes it is still
    // committed and a later one ends it.
    if (_horizontal.HasAllFrames()) return HorizontalDone();
    const int index = _horizontal.CheckSegments(_position.moving_x, _position.moving_y);
    SegmentCommit(index, _horizontal, _events->OnHorizontal, frame);
}

void FaceAssistant::VerticalCheck(const CameraFrame& frame) {
    _events->OnVertMove(_position.moving_y);
    if (_vertical.HasAllFrames()) return VerticalDone();
    // The swept axis goes first, so the arguments are swapped against HorizontalCheck.
    const int index = _vertical.CheckSegments(_position.moving_y, _position.moving_x);
    SegmentCommit(index, _vertical, _events->OnVertical, frame);
}

void FaceAssistant::SegmentCommit(int index, TextureSegments& sweep, const CallbackList<int>& reached,
                                  const CameraFrame& frame) {
    if (index == TextureSegments::kNone) return;
    if (TextureSegments::IsRecorded(index)) {
        _events->FrameCommit(frame);
        ++sweep.framesRec;
    }
    // Announced for every segment index, whether or not its frame was recorded.
    reached(index);
}

void FaceAssistant::Advance(const CallbackList<>& announcement) {
    // Set before the announcement, so that a subscriber sees the new state and a Restart from
    // within it is not overwritten.
    _state = FaceScanningState(int(_state) + 1);
    announcement();
}

}  // namespace Vorn::FaceAssistance
