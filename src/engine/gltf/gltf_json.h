#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/maths.h"

/// Checked access to a model's JSON, for the importer's own source files.
namespace Mirrorling::GltfJson {

using Json = nlohmann::json;

template <class... Args>
[[noreturn]] void Refuse(fmt::format_string<Args...> reason, Args&&... args) {
    throw std::runtime_error(fmt::format(reason, std::forward<Args>(args)...));
}

/// An absent member reads as an empty one.
const Json& ObjectAt(const Json& parent, const char* key);
const Json& ArrayAt(const Json& parent, const char* key);
std::string TextAt(const Json& parent, const char* key, const char* fallback = "");
float NumberAt(const Json& parent, const char* key, float fallback);
/// A whole number below 2^31, so that products of two cannot overflow.
std::size_t SizeAt(const Json& parent, const char* key, std::size_t fallback = 0);
/// An index into a list of `count` entries; -1 when absent.
int IndexAt(const Json& parent, const char* key, std::size_t count);
/// The entry of `list` whose index the member must hold.
const Json& EntryAt(const Json& parent, const char* key, const Json& list);
std::vector<int> IndicesAt(const Json& parent, const char* key, std::size_t count);
std::vector<float> NumbersAt(const Json& parent, const char* key);

template <int N>
glm::vec<N, float> VectorAt(const Json& parent, const char* key, glm::vec<N, float> value) {
    if (!parent.contains(key)) return value;
    const std::vector<float> numbers = NumbersAt(parent, key);
    if (numbers.size() != N) Refuse("\"{}\" must have {} numbers", key, N);
    for (int i = 0; i < N; ++i) value[i] = numbers[i];
    return value;
}

}  // namespace Mirrorling::GltfJson
