/*
 * Ties a model's two outputs to generated anchors once, then runs and decodes per picture.
 */
#include "scan/vision/ssd_detector.h"

#include "scan/vision/ssd_anchors.h"

namespace Mirrorling {

// The base class is constructed first, so InputSize() already holds the model's size when the
// anchors are generated.
SsdDetector::SsdDetector(const std::string& modelFile, const Layout& layout)
    : ImagePredictor(modelFile, layout.aspectMode, layout.normalisation),
      _anchors(GenerateSsdAnchors(int(InputSize().x), int(InputSize().y), layout.strides)) {
    constexpr int kBoxValues = 4;
    const std::vector<int> shape = _interpreter.OutputShape(0);
    // A last dimension of 18 means (18 - 4) / 2 = 7 keypoints.
    _keypointsCount = shape.size() == 3 ? (shape[2] - kBoxValues) / 2 : 0;
    if (_keypointsCount < layout.fewestKeypoints) _interpreter.Fail("its output 0 does not hold boxes with keypoints");
    // These are views, not copies: GetResults decodes through them after each Predict, and
    // _anchors must not be resized afterwards.
    _output = {.boxes = _interpreter.Output(0, _anchors.size() * size_t(shape[2])),
               .scores = _interpreter.Output(1, _anchors.size()),
               .anchors = _anchors,
               .inputSize = InputSize()};
}

std::vector<Detection> SsdDetector::GetResults(const Bitmap& picture, float scoreThreshold, const Mat4& crop) {
    Predict(picture, crop);
    return DecodeDetections(_output, scoreThreshold);
}

}  // namespace Mirrorling
