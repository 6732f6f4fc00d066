#pragma once

#include "core/callback_list.h"
#include "core/object.h"
#include "platform/camera/cameras.h"

namespace Vorn::FaceAssistance {

/// What the head scan assistant tells its screen.
class FaceAssistantEvents final : public DataAsset {
public:
    void Clear();

    CallbackList<> OnStartScan;    ///< a frame is about to be searched for a face
    CallbackList<> OnFaceDetect;   ///< a face is centred and near enough
    CallbackList<> OnCorrectPose;  ///< the horizontal sweep begins
    CallbackList<int> OnHorizontal;
    CallbackList<> OnHorDone;
    CallbackList<> OnVerStart;
    CallbackList<int> OnVertical;
    CallbackList<CameraFrame> FrameCommit;  ///< this frame belongs in the head video
    CallbackList<> OnWideEyesStart;         ///< only the photo is left to take
    CallbackList<float> OnHorMove;
    CallbackList<float> OnVertMove;
};

}  // namespace Vorn::FaceAssistance
