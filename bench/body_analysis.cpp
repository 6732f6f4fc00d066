// One tracked frame of the body scan, from camera pixels to filtered landmarks, against the bare model call.

#include "figure.h"
#include "scan/body/pose_detect.h"
#include "scan/body/pose_landmark_detect.h"
#include "scan/camera/sample_camera.h"
#include "support/test_app.h"

using namespace Mirrorling;
using namespace Vorn::BodyAssistance;

int main() {
    constexpr const char* kLandmarkModel = "scan/models/pose_landmark.tflite";
    TestApp app;
    SampleCamera& camera = *SampleCamera::Shared();
    camera.Ask(SamplePerson::Act::RaiseArms);
    app.Await(camera.StartRunning({.portrait = true}));
    // As large as a phone's preview.
    const auto frame = std::make_shared<Bitmap>(camera.LatestFrame()->Resized(1080, 1920));

    Detection pose = app.Await(std::make_shared<PoseDetect>("scan/models/pose_detection.tflite")->InvokeAsync(frame));
    PoseLandmarkDetect tracker(kLandmarkModel);
    double time = 0;
    const auto track = [&] {
        pose = PoseLandmarkDetect::LandmarkToDetection(tracker.Invoke(*frame, pose, {}, time += 1.0 / 30));
        if (pose.score < 0.5f) throw std::runtime_error("The person was lost, so this is not a tracked frame");
    };

    Interpreter bare(ModelPath(kLandmarkModel));
    std::ranges::fill(bare.Input(0), 0.5f);
    Bench::Compare("body-analysis", 200, track, [&] { bare.Invoke(); });
}
