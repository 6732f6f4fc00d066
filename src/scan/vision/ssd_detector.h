#pragma once

#include "scan/vision/detection.h"
#include "scan/vision/image_predictor.h"

namespace Mirrorling {

/// What the face and the pose detector share: a model with boxes in its output 0 and scores in its output 1.
class SsdDetector : public ImagePredictor {
public:
    int KeypointsCount() const { return _keypointsCount; }

protected:
    struct Layout {
        TensorExtension::AspectMode aspectMode;
        TensorExtension::Normalisation normalisation;
        std::vector<int> strides;
        int fewestKeypoints = 0;
    };

    /// Throws `ModelError` for a model whose outputs don't match the anchors.
    SsdDetector(const std::string& modelFile, const Layout& layout);

    /// On the calling thread. See `DecodeDetections`.
    std::vector<Detection> GetResults(const Bitmap& picture, float scoreThreshold);

private:
    std::vector<Vec2> _anchors;
    DetectorOutput _output;
    int _keypointsCount = 0;
};

}  // namespace Mirrorling
