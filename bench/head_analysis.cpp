// One analysed frame of the head scan, from camera pixels to the turn and nod, against the bare calls of its models.

#include "figure.h"
#include "scan/camera/sample_camera.h"
#include "scan/head/face_assistant.h"
#include "support/test_app.h"

using namespace Mirrorling;
using namespace Vorn::FaceAssistance;

int main() {
    constexpr const char* kFaceModel = "scan/models/face_detection.tflite";
    TestApp app;
    SampleCamera& camera = *SampleCamera::Shared();
    app.Await(camera.StartRunning({.portrait = true}));
    // As large as a phone's preview.
    const auto frame = std::make_shared<Bitmap>(camera.LatestFrame()->Resized(1080, 1920));

    FaceDetect detector(kFaceModel);
    HeadPositionEstimator estimator(FaceAssistant::kFaceLandmarkModel, FaceAssistant::kFaceGeometry);
    HeadPosition position;
    const auto analyse = [&] {
        const auto faces = detector.Invoke(*frame, 0.7f, 0.3f);
        const auto rotation = faces.empty() ? std::nullopt : estimator.Invoke(*frame, faces.front());
        if (!rotation) throw std::runtime_error("No head was measured, so this is not an analysed frame");
        position.FaceCenter(estimator.Reading(*rotation));
    };

    Interpreter bareDetector(ModelPath(kFaceModel)), bareLandmarks(ModelPath(FaceAssistant::kFaceLandmarkModel));
    std::ranges::fill(bareDetector.Input(0), 0.5f);
    std::ranges::fill(bareLandmarks.Input(0), 0.5f);
    Bench::Compare("head-analysis", 200, analyse, [&] {
        bareDetector.Invoke();
        bareLandmarks.Invoke();
    });
}
