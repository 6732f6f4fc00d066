#include "core/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Mirrorling::Json {
namespace {

constexpr std::size_t kDeepestNesting = 128;

class TreeBuilder final : public nlohmann::json::json_sax_t {
public:
    TreeBuilder(std::string_view text, std::string_view source)
        : _text(text), _place{std::make_shared<const std::string>(source)} {}

    Value TakeRoot() { return std::move(_root); }

    bool null() override { return Add({}); }
    bool boolean(bool flag) override { return Add(flag); }
    bool number_integer(number_integer_t number) override { return Add(number); }
    bool number_unsigned(number_unsigned_t number) override {
        return std::in_range<std::int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
    }
    bool number_float(number_float_t number, const string_t&) override { return Add(number); }
    bool string(string_t& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool key(string_t& key) override {
        _key = std::move(key);
        return true;
    }
    bool start_object(std::size_t) override { return Open(Value::Map()); }
    bool start_array(std::size_t) override { return Open(Value::List()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        const std::string_view before = _text.substr(0, position > 0 ? position - 1 : 0);
        _place.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
        _place.column = static_cast<int>(before.size() - (before.rfind('\n') + 1)) + 1;
        throw DataError(_place, "not valid JSON");
    }

private:
    Value& Insert(Value value) {
        value.place = _place;
        if (_open.empty()) return _root = std::move(value);
        Value& parent = *_open.back();
        return parent.IsMap() ? parent.Append(std::move(_key), std::move(value)) : parent.Push(std::move(value));
    }
    bool Add(Value value) {
        Insert(std::move(value));
        return true;
    }
    bool Open(Value container) {
        if (_open.size() == kDeepestNesting) throw DataError(_place, "nested too deeply");
        _open.push_back(&Insert(std::move(container)));
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    std::string_view _text;
    Place _place;
    Value _root;
    std::vector<Value*> _open;
    std::string _key;
};

nlohmann::ordered_json Convert(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return value.AsBool();
        case Value::Kind::Integer: return value.AsInteger();
        case Value::Kind::Number: return value.AsNumber();
        case Value::Kind::Text: return value.AsText();
        case Value::Kind::List: {
            auto list = nlohmann::ordered_json::array();
            for (const Value& item : value.Items()) list.push_back(Convert(item));
            return list;
        }
        case Value::Kind::Map: {
            auto map = nlohmann::ordered_json::object();
            for (std::size_t i = 0; i < value.Keys().size(); ++i) map[value.Keys()[i]] = Convert(value.Items()[i]);
            return map;
        }
    }
}

}  // namespace

Value Parse(std::string_view text, std::string_view source) {
    TreeBuilder builder(text, source);
    nlohmann::json::sax_parse(text, &builder);
    return builder.TakeRoot();
}

std::string Write(const Value& value, bool pretty) {
    return Convert(value).dump(pretty ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Overwrite(Object& object, std::string_view text) {
    const Value fields = Parse(text, fmt::format("JSON for {}", object.Name()));
    Reader reader;
    object.GetType().Read(nullptr, fields, reader);
    object.GetType().Read(dynamic_cast<void*>(&object), fields, reader);
}

std::string WriteObject(const Object& object, bool pretty) {
    return Write(object.GetType().Write(dynamic_cast<const void*>(&object)), pretty);
}

}  // namespace Mirrorling::Json
