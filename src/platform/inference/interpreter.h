#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Mirrorling {

/// A model is missing or damaged, has other tensors than its user expects, or failed to run.
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs one TensorFlow Lite model whose tensors hold floats: on the GPU where the library has that delegate, otherwise
/// on XNNPACK. Any thread may use it, one at a time. Every failure is a `ModelError` that names the file.
class Interpreter {
public:
    explicit Interpreter(const std::string& modelPath);
    ~Interpreter();

    std::vector<int> InputShape(int index) const;
    std::vector<int> OutputShape(int index) const;

    /// The tensors' own memory, which lasts as long as the interpreter.
    std::span<float> Input(int index);
    std::span<const float> Output(int index) const;
    /// As `Output`, for a caller that relies on the tensor holding exactly `count` values.
    std::span<const float> Output(int index, size_t count) const;

    void Invoke();

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    struct Handles;

    std::string _modelName;
    std::unique_ptr<Handles> _handles;
};

}  // namespace Mirrorling
