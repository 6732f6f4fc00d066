/*
 * Builds, reads and changes a tree of JSON or content values, and throws a `DataError` with the
 * value's place when it is of the wrong kind. The `As...` getters go through `Expect` before they
 * touch a field, because `_kind` alone tells which field counts. A map is two parallel vectors,
 * `_keys` and `_items`, while a list fills `_items` only, so whatever adds to a map must extend
 * both.
 */
#include "core/value.h"

#include <fmt/core.h>

#include <cmath>
#include <utility>

namespace Mirrorling {
namespace {

std::string Locate(const Place& place, std::string_view problem) {
    if (!place.file) return std::string(problem);
    if (place.line == 0) return fmt::format("{}: {}", *place.file, problem);
    return fmt::format("{}:{}:{}: {}", *place.file, place.line, place.column, problem);
}

}  // namespace

DataError::DataError(const Place& place, std::string_view problem) : std::runtime_error(Locate(place, problem)) {}

Value::Value() : _kind(Kind::Null) {}
Value::Value(Kind kind) : _kind(kind) {}
Value::Value(double number) : _kind(Kind::Number), _number(number) {}
Value::Value(std::string text) : _kind(Kind::Text), _text(std::move(text)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value Value::List(std::vector<Value> items) {
    Value list(Kind::List);
    list._items = std::move(items);
    return list;
}

Value Value::Map(std::initializer_list<std::pair<std::string_view, Value>> entries) {
    Value map(Kind::Map);
    for (const auto& [key, value] : entries) map.Set(key, value);
    return map;
}

void Value::Refuse(std::string_view problem) const {
    throw DataError(place, problem);
}

void Value::Expect(bool holds, std::string_view expected) const {
    // Indexed by `Kind`, so the names must stay in the order of the enum.
    constexpr const char* kKindNames[] = {"null", "true or false", "a number", "a number", "a text", "a list", "a map"};
    if (!holds) Refuse(fmt::format("expected {}, found {}", expected, kKindNames[static_cast<int>(_kind)]));
}

bool Value::AsBool() const {
    Expect(_kind == Kind::Bool, "true or false");
    return _integer != 0;
}

std::int64_t Value::AsInteger() const {
    Expect(IsNumber(), "a number");
    if (_kind == Kind::Integer) return _integer;
    // The negated comparison refuses NaN as well; the cast below is undefined for it and for
    // numbers beyond 64 bits.
    if (!(std::abs(_number) < 0x1p63)) Refuse("the number is out of range");
    return static_cast<std::int64_t>(_number);
}

double Value::AsNumber() const {
    Expect(IsNumber(), "a number");
    return _kind == Kind::Integer ? static_cast<double>(_integer) : _number;
}

const std::string& Value::AsText() const {
    Expect(IsText(), "a text");
    return _text;
}

const std::vector<Value>& Value::AsList() const {
    Expect(IsList(), "a list");
    return _items;
}

std::string Value::TextOr(std::string_view fallback) const {
    return IsText() ? _text : std::string(fallback);
}

const Value* Value::Find(std::string_view key) const {
    // Searches from the end, so that the later of two equal keys wins. Other kinds have no keys
    // and give null.
    for (std::size_t i = _keys.size(); i-- > 0;) {
        if (_keys[i] == key) return &_items[i];
    }
    return nullptr;
}

Value* Value::Find(std::string_view key) {
    return const_cast<Value*>(std::as_const(*this).Find(key));
}

const Value& Value::operator[](std::string_view key) const {
    // One shared null serves all misses, so lookups can be chained through an absent key. It has
    // no place, so an error from it names no file.
    static const Value kNull;
    const Value* found = Find(key);
    return found ? *found : kNull;
}

Value& Value::Set(std::string_view key, Value value) {
    // A replaced value keeps its key's position. On anything but a map nothing is found, and
    // `Append` throws.
    if (Value* found = Find(key)) return *found = std::move(value);
    return Append(std::string(key), std::move(value));
}

Value& Value::Append(std::string key, Value value) {
    Expect(IsMap(), "a map");
    _keys.push_back(std::move(key));
    return _items.emplace_back(std::move(value));
}

Value& Value::Push(Value item) {
    Expect(IsList(), "a list");
    return _items.emplace_back(std::move(item));
}

}  // namespace Mirrorling
