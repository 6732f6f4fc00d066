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

    /// On the calling thread. See `DecodeDetections`. `crop` maps the picture's coordinates into those that the model
    /// is to see, as for `TensorExtension::ToTensor`; the detections are in the latter.
    std::vector<Detection> GetResults(const Bitmap& picture, float scoreThreshold, const Mat4& crop = Mat4(1));

private:
    std::vector<Vec2> _anchors;
    DetectorOutput _output;
    int _keypointsCount = 0;
};

}  // namespace Mirrorling
