/*
 * Registers the head scan's events and lets all their subscribers be dropped at once.
 */
#include "scan/head/face_assistant_events.h"

namespace Vorn::FaceAssistance {

MIRRORLING_REGISTER(FaceAssistantEvents);

void FaceAssistantEvents::Clear() {
    // The lists differ in argument type, hence the generic lambda. A list not named here would
    // keep its subscribers.
    [](auto&... lists) { (lists.Clear(), ...); }(OnStartScan, OnFaceDetect, OnCorrectPose, OnHorizontal, OnHorDone,
                                                 OnVerStart, OnVertical, FrameCommit, OnWideEyesStart, OnHorMove,
                                                 OnVertMove);
}

}  // namespace Vorn::FaceAssistance
