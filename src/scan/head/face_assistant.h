#pragma once

#include "scan/head/face_assistant_events.h"
#include "scan/head/face_detect.h"
#include "scan/head/head_position.h"
#include "scan/head/texture_segments.h"

namespace Vorn::FaceAssistance {

enum class FaceScanningState {
    FaceDetection,
    CorrectInitialHeadPose,
    HorizontalSegments,
    ToMiddle,
    VerticalSegments,
    WidestEyes,
    Done
};

enum class PhotoStatus { NoFace, NotInCenter, TooFar, NotAlign, Ok };

/// Whether the best of `faces` is centred and near enough.
PhotoStatus JudgeFaces(const std::vector<Detection>& faces);

/// The head scan's state machine: it waits for a face and a straight head, then follows a sweep from side to side and
/// one up and down, and picks the frames of the head video. Destroying it ends its examinations unheard.
class FaceAssistant final : public Owner {
public:
    static constexpr int kHorizontalSegments = 12;
    static constexpr int kVerticalSegments = 9;

    /// The stand-in for the head model, used when its file is missing.
    static constexpr const char* kFaceLandmarkModel = "scan/models/face_landmark.tflite";
    static constexpr const char* kFaceGeometry = "scan/models/face_geometry.json";

    /// Without the head model's file, the head's position is measured from the landmarks of the face.
    /// Throws `ModelError` for a model that cannot be used.
    FaceAssistant(const std::string& headModelFile, const std::string& faceModelFile, Ref<FaceAssistantEvents> events);
    /// Drops every subscriber of the events.
    ~FaceAssistant() override;

    /// Examines one frame. Let it finish before passing the next.
    Routine<> InvokeAsync(CameraFrame frame);
    Routine<PhotoStatus> CheckWidestPhoto(CameraFrame photo);
    void Restart();

    FaceScanningState State() const { return _state; }
    const HeadPosition& Position() const { return _position; }

private:
    Routine<PhotoStatus> CheckFace(CameraFrame frame);
    /// Blends the frame into the head's position; false when it shows no head to measure.
    Routine<bool> ReadyCalc(CameraFrame frame);
    void HorizontalCheck(const CameraFrame& frame);
    void VerticalCheck(const CameraFrame& frame);
    void SegmentCommit(int index, TextureSegments& sweep, const CallbackList<int>& reached, const CameraFrame& frame);
    /// Without the head model, takes the latest frame's head as the person's straight pose, when it may be one.
    bool TakeStraightPose();
    void CorrectPoseDone() { Advance(_events->OnCorrectPose); }
    void HorizontalDone() { Advance(_events->OnHorDone); }
    void ToVertical() { Advance(_events->OnVerStart); }
    void VerticalDone() { Advance(_events->OnWideEyesStart); }
    void Advance(const CallbackList<>& announcement);

    Ref<FaceAssistantEvents> _events;
    std::shared_ptr<FaceDetect> _faceDetect;
    std::shared_ptr<HeadPositionModel> _headModel;    // may be absent
    std::optional<HeadPositionEstimator> _estimator;  // stands in for it then
    std::optional<HeadRotation> _latestRotation;      // that it measured in the last examined frame
    std::optional<HeadRotation> _previousRotation;    // and in the one before
    TextureSegments _horizontal;
    TextureSegments _vertical;
    HeadPosition _position;
    FaceScanningState _state = FaceScanningState::FaceDetection;
};

}  // namespace Vorn::FaceAssistance
