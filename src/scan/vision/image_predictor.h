#pragma once

#include <memory>

#include "core/worker.h"
#include "platform/camera/cameras.h"
#include "platform/inference/interpreter.h"
#include "scan/vision/tensor_extension.h"

namespace Mirrorling {

/// The path of a model that is named relative to the streaming assets.
std::string ModelPath(const std::string& modelFile);

/// The base of the models that look at a picture. Keep one in a `shared_ptr`: a running inference holds on to it, so
/// that letting go of a model is safe at any time.
class ImagePredictor : public std::enable_shared_from_this<ImagePredictor> {
public:
    virtual ~ImagePredictor() = default;

protected:
    /// Throws `ModelError` unless the file holds a model whose first input is one RGB picture.
    ImagePredictor(const std::string& modelFile, TensorExtension::AspectMode aspectMode,
                   const TensorExtension::Normalisation& normalisation = {});

    Vec2 InputSize() const { return {_resizeOptions.width, _resizeOptions.height}; }
    /// Converts the picture and runs the model on the calling thread.
    void Predict(const Bitmap& picture, const Mat4& crop = Mat4(1));

    /// Runs `work` on a worker once the model's earlier work is over. `work` may capture `this`.
    template <class Work, class Result = std::invoke_result_t<Work&>>
    Task<Result> RunExclusively(Work work) {
        while (_isBusy) co_await NextFrame();
        _isBusy = true;
        // The job is destroyed on the main thread when it is over, however it went and whoever still waits for it.
        const std::shared_ptr<void> turn(nullptr, [self = shared_from_this()](void*) { self->_isBusy = false; });
        co_return co_await RunOnWorker([turn, work = std::move(work)] { return work(); });
    }

    Interpreter _interpreter;

private:
    TensorExtension::ResizeOptions _resizeOptions;
    TensorExtension::Normalisation _normalisation;
    bool _isBusy = false;
};

}  // namespace Mirrorling
