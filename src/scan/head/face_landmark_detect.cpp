#include "scan/head/face_landmark_detect.h"

#include <cmath>
#include <glm/matrix.hpp>

#include "scan/head/face_detect.h"
#include "scan/vision/rect_transformation.h"

namespace Vorn::FaceAssistance {
namespace {

constexpr size_t kValuesPerLandmark = 3;
// The model was trained on the detector's box grown by half, turned so that the eyes are level.
constexpr Vec2 kCropScale{1.5f, 1.5f};

}  // namespace

FaceLandmarkDetect::FaceLandmarkDetect(const std::string& modelFile)
    : ImagePredictor(modelFile, TensorExtension::AspectMode::Fill) {
    const std::vector<int> shape = _interpreter.InputShape(0);
    if (shape[1] != shape[2]) _interpreter.Fail("its input is not square");
    // The order of the outputs differs between conversions of the model, their sizes don't.
    for (int index = 0; index < 2; ++index) {
        const size_t size = _interpreter.Output(index).size();
        if (size == kLandmarkCount * kValuesPerLandmark) _landmarks = _interpreter.Output(index);
        if (size == 1) _score = _interpreter.Output(index);
    }
    if (_landmarks.empty() || _score.empty()) _interpreter.Fail("its outputs are not 468 landmarks and a score");
}

Task<FaceLandmarkDetect::Result> FaceLandmarkDetect::InvokeAsync(CameraFrame frame, Detection face) {
    return RunExclusively([=, this] { return Invoke(*frame, face); });
}

const FaceLandmarkDetect::Result& FaceLandmarkDetect::Invoke(const Bitmap& frame, const Detection& face) {
    const Mat4 crop = CalcCropMatrix(face);
    Predict(frame, crop);
    _result.score = Sigmoid(_score[0]);

    const Mat4 toFrame = glm::inverse(crop);
    const float scale = glm::length(Vec3(toFrame[0]));
    const float perPixel = 1 / InputSize().x;
    for (size_t i = 0; i < kLandmarkCount; ++i) {
        const auto raw = _landmarks.subspan(i * kValuesPerLandmark);
        const Vec4 inCrop(raw[0] * perPixel, 1 - raw[1] * perPixel, 0, 1);
        _result.landmarks[i] = Vec3(Vec2(toFrame * inCrop), -raw[2] * perPixel * scale);
    }
    return _result;
}

Mat4 FaceLandmarkDetect::CalcCropMatrix(const Detection& face) {
    const Vec2 eyes = face.keypoints.at(FaceDetect::LeftEye) - face.keypoints.at(FaceDetect::RightEye);
    // Detections have y growing downwards, the rotation is counter-clockwise on the picture.
    const float roll = glm::degrees(std::atan2(-eyes.y, eyes.x));
    const float side = std::max(face.rect.width, face.rect.height);
    const Vec2 centre = face.rect.Center();
    return RectTransformation{
        .rect = {centre.x - side / 2, centre.y - side / 2, side, side}, .rotationDegree = roll, .scale = kCropScale}
        .Matrix();
}

}  // namespace Vorn::FaceAssistance
