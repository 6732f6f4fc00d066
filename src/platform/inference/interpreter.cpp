/*
 * Wraps the TensorFlow Lite C API for a single model file. The constructor does all the
 * preparation: it reads the file, builds the model, attaches a delegate and allocates the tensors,
 * so an object that exists is ready to run. Callers then fill the input spans, call `Invoke` and
 * read the output spans, all of which point straight into the library's memory. Each access to a
 * tensor passes through one check of its index, type and data.
 */
#include "platform/inference/interpreter.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <tensorflow/lite/c/c_api.h>

#include <filesystem>
#include <fstream>

// The library exports these without a header. Null options select the defaults.
extern "C" TfLiteDelegate* TfLiteXNNPackDelegateCreate(const void* options);
extern "C" void TfLiteXNNPackDelegateDelete(TfLiteDelegate* delegate);

namespace Mirrorling {
namespace {

// The deleter is a plain function pointer, so a function that is only found at run time fits the
// same type as a linked one.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Looks the GPU functions up by name, so the program also links and starts with a library that
// lacks them. Both must be found, as a delegate that could not be deleted would be of no use. If
// the GPU one cannot be created, XNNPACK takes its place.
Owned<TfLiteDelegate> CreateDelegate() {
    const auto createGpu =
        reinterpret_cast<TfLiteDelegate* (*)(const void*)>(dlsym(RTLD_DEFAULT, "TfLiteGpuDelegateV2Create"));
    const auto deleteGpu =
        reinterpret_cast<void (*)(TfLiteDelegate*)>(dlsym(RTLD_DEFAULT, "TfLiteGpuDelegateV2Delete"));
    if (createGpu && deleteGpu) {
        if (TfLiteDelegate* gpu = createGpu(nullptr)) return {gpu, deleteGpu};
    }
    return {TfLiteXNNPackDelegateCreate(nullptr), TfLiteXNNPackDelegateDelete};
}

std::vector<int> ShapeOf(const TfLiteTensor* tensor) {
    std::vector<int> shape;
    for (int axis = 0; axis < TfLiteTensorNumDims(tensor); ++axis) shape.push_back(TfLiteTensorDim(tensor, axis));
    return shape;
}

// Counts the values from the size in bytes: a tensor of 1 x 4 x 4 x 3 floats has 192 bytes and so
// 48 values. The tensor must already be known to hold floats.
std::span<float> ValuesOf(const TfLiteTensor* tensor) {
    return {static_cast<float*>(TfLiteTensorData(tensor)), TfLiteTensorByteSize(tensor) / sizeof(float)};
}

}  // namespace

// Each member is used by those after it, and so must outlive them.
struct Interpreter::Handles {
    // The model reads from this buffer without copying it, so the buffer must not be resized or
    // freed while the model exists.
    std::vector<char> file;
    Owned<TfLiteModel> model{nullptr, TfLiteModelDelete};
    Owned<TfLiteDelegate> delegate = CreateDelegate();
    Owned<TfLiteInterpreter> interpreter{nullptr, TfLiteInterpreterDelete};

    // Returns a tensor whose data can be used as floats, or throws through `owner`, which knows
    // the model's name. The pointer remains the interpreter's property.
    const TfLiteTensor* Tensor(const Interpreter& owner, bool input, int index) const {
        const char* side = input ? "input" : "output";
        const int count = input ? TfLiteInterpreterGetInputTensorCount(interpreter.get())
                                : TfLiteInterpreterGetOutputTensorCount(interpreter.get());
        if (index < 0 || index >= count) owner.Fail(fmt::format("it has no {} {}", side, index));
        const TfLiteTensor* tensor = input ? TfLiteInterpreterGetInputTensor(interpreter.get(), index)
                                           : TfLiteInterpreterGetOutputTensor(interpreter.get(), index);
        if (!tensor || TfLiteTensorType(tensor) != kTfLiteFloat32 || !TfLiteTensorData(tensor)) {
            owner.Fail(fmt::format("its {} {} is not a float tensor of fixed size", side, index));
        }
        return tensor;
    }
};

// A failure at any step throws, and the members built so far are then released. The name is set
// first because every message contains it.
Interpreter::Interpreter(const std::string& modelPath)
    : _modelName(std::filesystem::path(modelPath).filename().string()), _handles(std::make_unique<Handles>()) {
    // The error code turns a missing file into a `ModelError`, where the other overload would
    // throw a filesystem exception.
    std::error_code error;
    const auto size = std::filesystem::file_size(modelPath, error);
    if (error) Fail("the file is missing");
    _handles->file.resize(size);
    if (!std::ifstream(modelPath, std::ios::binary).read(_handles->file.data(), std::streamsize(size))) {
        Fail("the file cannot be read");
    }
    // An empty file skips the creation, leaves the model null and is reported as damaged by the
    // next line.
    if (size > 0) _handles->model.reset(TfLiteModelCreate(_handles->file.data(), size));
    if (!_handles->model) Fail("the file is damaged");

    // The options are needed only while the interpreter is created, but the delegate they refer to
    // must live as long as the interpreter, which is why `_handles` owns it.
    const Owned<TfLiteInterpreterOptions> options(TfLiteInterpreterOptionsCreate(), TfLiteInterpreterOptionsDelete);
    if (_handles->delegate) TfLiteInterpreterOptionsAddDelegate(options.get(), _handles->delegate.get());
    _handles->interpreter.reset(TfLiteInterpreterCreate(_handles->model.get(), options.get()));
    // Tensors have no memory until they are allocated, so this must succeed before any input can
    // be filled.
    if (!_handles->interpreter || TfLiteInterpreterAllocateTensors(_handles->interpreter.get()) != kTfLiteOk) {
        Fail("its graph cannot be prepared");
    }
}

// Defined here because `Handles` is complete only in this file, and the unique pointer needs that
// to delete it.
Interpreter::~Interpreter() = default;

std::vector<int> Interpreter::InputShape(int index) const {
    return ShapeOf(_handles->Tensor(*this, true, index));
}

std::vector<int> Interpreter::OutputShape(int index) const {
    return ShapeOf(_handles->Tensor(*this, false, index));
}

std::span<float> Interpreter::Input(int index) {
    return ValuesOf(_handles->Tensor(*this, true, index));
}

std::span<const float> Interpreter::Output(int index) const {
    return ValuesOf(_handles->Tensor(*this, false, index));
}

// Compares the total number of values, not the shape: for a count of 12, both 1 x 12 and 3 x 4
// pass.
std::span<const float> Interpreter::Output(int index, size_t count) const {
    const auto values = Output(index);
    if (values.size() != count) {
        Fail(fmt::format("its output {} holds {} values where {} are expected", index, values.size(), count));
    }
    return values;
}

// Overwrites the output tensors in place, so results that are needed after the next run must be
// copied first.
void Interpreter::Invoke() {
    if (TfLiteInterpreterInvoke(_handles->interpreter.get()) != kTfLiteOk) Fail("the inference failed");
}

void Interpreter::Fail(const std::string& reason) const {
    throw ModelError(fmt::format("Cannot use the model {}: {}", _modelName, reason));
}

}  // namespace Mirrorling
