#include "scan/head/face_detect.h"

namespace Vorn::FaceAssistance {

FaceDetect::FaceDetect(const std::string& modelFile)
    : SsdDetector(modelFile, {.aspectMode = TensorExtension::AspectMode::Fill,
                              .normalisation = TensorExtension::kMinusOneToOne,
                              .strides = {8, 16, 16, 16},
                              .fewestKeypoints = KEY_POINT_SIZE}) {}

Task<std::vector<Detection>> FaceDetect::InvokeAsync(CameraFrame frame, float scoreThreshold, float iouThreshold) {
    return RunExclusively([=, this] { return Invoke(*frame, scoreThreshold, iouThreshold); });
}

std::vector<Detection> FaceDetect::Invoke(const Bitmap& frame, float scoreThreshold, float iouThreshold) {
    return NonMaxSuppression(GetResults(frame, scoreThreshold), iouThreshold);
}

}  // namespace Vorn::FaceAssistance
