/*
 * Opens a model, checks that it takes one RGB picture, and feeds it pictures. The constructor
 * takes the resize target from the model's own input shape, and Predict uses it for each
 * conversion.
 */
#include "scan/vision/image_predictor.h"

#include <stdexcept>

#include "core/settings.h"

namespace Mirrorling {

std::string ModelPath(const std::string& modelFile) {
    // An absolute path is used as it stands, but has to pass the same folder check.
    std::string path = modelFile.starts_with('/') ? modelFile : Folders::Current().streaming + "/" + modelFile;
    // The name comes from content, which may have been downloaded.
    if (!Folders::Current().Holds(path)) throw std::runtime_error("A model outside the app's own files is never read");
    return path;
}

ImagePredictor::ImagePredictor(const std::string& modelFile, TensorExtension::AspectMode aspectMode,
                               const TensorExtension::Normalisation& normalisation)
    : _interpreter(ModelPath(modelFile)), _normalisation(normalisation) {
    const std::vector<int> shape = _interpreter.InputShape(0);
    // The length is tested first, so the indexing stays in range. The order is batch, height,
    // width, channels.
    if (shape.size() != 4 || shape[0] != 1 || shape[3] != 3) _interpreter.Fail("its input is not one RGB picture");
    _resizeOptions = {.width = shape[2], .height = shape[1], .aspectMode = aspectMode};
}

void ImagePredictor::Predict(const Bitmap& picture, const Mat4& crop) {
    TensorExtension::ToTensor(picture, _resizeOptions, crop, _normalisation, _interpreter.Input(0));
    _interpreter.Invoke();
}

}  // namespace Mirrorling
