/*
 * Looks up members of a model's JSON and checks their type and range before they are used. An
 * absent member gives the caller's fallback, an empty value or -1, while one that is present but
 * wrong goes to Refuse, which throws and so ends the import of the model.
 */
#include "engine/gltf/gltf_json.h"

#include <climits>

namespace Mirrorling::GltfJson {
namespace {

// Null means that the member is absent. A member that holds a JSON null counts as present, and the
// callers' type checks refuse it.
const Json* Find(const Json& parent, const char* key) {
    if (!parent.is_object()) Refuse("\"{}\" is looked for in something that is not an object", key);
    const auto member = parent.find(key);
    return member == parent.end() ? nullptr : &*member;
}

// May return `fallback` itself, which must then outlive the result. Hence the static empty values
// below; TextAt can pass a temporary because it copies the text at once.
const Json& MemberLike(const Json& parent, const char* key, const Json& fallback) {
    const Json* member = Find(parent, key);
    if (member && member->type() != fallback.type()) Refuse("\"{}\" is not of type {}", key, fallback.type_name());
    return member ? *member : fallback;
}

// The bound lies well below the largest float, about 3.4e38, so the narrowing cannot give
// infinity.
float ToNumber(const Json& value, const char* key) {
    if (!value.is_number() || std::abs(value.get<double>()) > 1e30) Refuse("\"{}\" is not a usable number", key);
    return value.get<float>();
}

// The limit is exclusive: with 3 entries, 0 to 2 pass, and with none every index is refused.
// Negative numbers and fractions such as 1.5 fail the unsigned test.
std::size_t ToSize(const Json& value, const char* key, std::size_t limit) {
    if (!value.is_number_unsigned() || value.get<std::size_t>() >= limit) Refuse("\"{}\" is out of range", key);
    return value.get<std::size_t>();
}

}  // namespace

const Json& ObjectAt(const Json& parent, const char* key) {
    static const Json empty = Json::object();
    return MemberLike(parent, key, empty);
}

const Json& ArrayAt(const Json& parent, const char* key) {
    static const Json empty = Json::array();
    return MemberLike(parent, key, empty);
}

std::string TextAt(const Json& parent, const char* key, const char* fallback) {
    return MemberLike(parent, key, fallback).get<std::string>();
}

float NumberAt(const Json& parent, const char* key, float fallback) {
    const Json* member = Find(parent, key);
    return member ? ToNumber(*member, key) : fallback;
}

std::size_t SizeAt(const Json& parent, const char* key, std::size_t fallback) {
    const Json* member = Find(parent, key);
    return member ? ToSize(*member, key, INT_MAX) : fallback;
}

int IndexAt(const Json& parent, const char* key, std::size_t count) {
    const Json* member = Find(parent, key);
    return member ? static_cast<int>(ToSize(*member, key, count)) : -1;
}

const Json& EntryAt(const Json& parent, const char* key, const Json& list) {
    const int index = IndexAt(parent, key, list.size());
    if (index < 0) Refuse("\"{}\" is missing", key);
    return list[index];
}

std::vector<int> IndicesAt(const Json& parent, const char* key, std::size_t count) {
    std::vector<int> indices;
    for (const Json& value : ArrayAt(parent, key)) indices.push_back(static_cast<int>(ToSize(value, key, count)));
    return indices;
}

std::vector<float> NumbersAt(const Json& parent, const char* key) {
    std::vector<float> numbers;
    for (const Json& value : ArrayAt(parent, key)) numbers.push_back(ToNumber(value, key));
    return numbers;
}

}  // namespace Mirrorling::GltfJson
