#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/namespaces.h"

namespace Mirrorling {

/// Where a value was written.
struct Place {
    std::shared_ptr<const std::string> file;
    int line = 0, column = 0;  // from 1; 0 when unknown
};

/// Malformed JSON or content. The message begins with the file and the place in it.
class DataError : public std::runtime_error {
public:
    DataError(const Place& place, std::string_view problem);
};

/// A tree read from JSON or from a content file. Maps keep their order. Asking for the wrong kind throws a `DataError`.
class Value {
public:
    enum class Kind { Null, Bool, Integer, Number, Text, List, Map };

    Value();
    Value(std::same_as<bool> auto flag) : Value(Kind::Bool) { _integer = flag; }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Value(T integer) : Value(Kind::Integer) {
        _integer = static_cast<std::int64_t>(integer);
    }
    Value(double number);
    Value(std::string text);
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    static Value List(std::vector<Value> items = {});
    static Value Map(std::initializer_list<std::pair<std::string_view, Value>> entries = {});

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Number; }
    bool IsText() const { return _kind == Kind::Text; }
    bool IsList() const { return _kind == Kind::List; }
    bool IsMap() const { return _kind == Kind::Map; }

    bool AsBool() const;
    /// Drops a fraction.
    std::int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsText() const;
    const std::vector<Value>& AsList() const;
    /// The text, or the fallback for any other kind.
    std::string TextOr(std::string_view fallback = "") const;

    /// A list's items or a map's values; nothing for other kinds.
    const std::vector<Value>& Items() const { return _items; }
    std::vector<Value>& Items() { return _items; }
    /// A map's keys, in the order of `Items()`.
    const std::vector<std::string>& Keys() const { return _keys; }

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    /// Null when the key is absent or this is no map.
    const Value& operator[](std::string_view key) const;
    Value& Set(std::string_view key, Value value);
    /// Adds an entry without looking for an earlier one of that key; the later one is the one found.
    Value& Append(std::string key, Value value);
    Value& Push(Value item);

    [[noreturn]] void Refuse(std::string_view problem) const;

    Place place;
    /// In content, the type name written before a map.
    std::string tag;

private:
    explicit Value(Kind kind);
    void Expect(bool holds, std::string_view expected) const;

    Kind _kind;
    std::int64_t _integer = 0;
    double _number = 0;
    std::string _text;
    std::vector<std::string> _keys;
    std::vector<Value> _items;
};

}  // namespace Mirrorling
