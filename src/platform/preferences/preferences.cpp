/*
 * Keeps a map of values in memory and mirrors it to a JSON file. The constructor loads the file,
 * the getters read only the map, and each setter or deletion changes the map first and then calls
 * `Store`, which writes the whole of it.
 */
#include "platform/preferences/preferences.h"

#include <cstdio>

#include "core/app_run.h"
#include "core/files.h"
#include "core/json.h"
#include "core/log.h"
#include "core/settings.h"

namespace Mirrorling {

Preferences& Preferences::Current() {
    if (Preferences* preferences = FindService<Preferences>()) return *preferences;
    return Provide(std::make_unique<Preferences>(Folders::Current().data + "/preferences.json"));
}

Preferences::Preferences(std::string path) : _path(std::move(path)) {
    if (!FileExists(_path)) return;
    try {
        Value values = Json::Parse(ReadText(_path), _path);
        if (!values.IsMap()) values.Refuse("expected a map");
        _values = std::move(values);
    } catch (const std::exception& error) {
        Log::Error("The preferences are damaged: {}", error.what());
        // Moved away, so that the next `Store` does not overwrite the damaged text.
        std::rename(_path.c_str(), (_path + ".damaged").c_str());
    }
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return _values[key].TextOr(fallback);
}

std::int64_t Preferences::GetInt(std::string_view key, std::int64_t fallback) const {
    const Value& value = _values[key];
    // A number with a fraction gives the fallback; it is not rounded.
    return value.GetKind() == Value::Kind::Integer ? value.AsInteger() : fallback;
}

double Preferences::GetFloat(std::string_view key, double fallback) const {
    const Value& value = _values[key];
    return value.IsNumber() ? value.AsNumber() : fallback;
}

void Preferences::Set(std::string_view key, Value value) {
    _values.Set(key, std::move(value));
    Store();
}

void Preferences::DeleteKey(std::string_view key) {
    // Builds the map anew from the other pairs, in their order.
    Value kept = Value::Map();
    for (std::size_t i = 0; i < _values.Keys().size(); ++i) {
        if (_values.Keys()[i] != key) kept.Append(_values.Keys()[i], _values.Items()[i]);
    }
    _values = std::move(kept);
    Store();
}

void Preferences::DeleteAll() {
    _values = Value::Map();
    Store();
}

void Preferences::Store() {
    std::string text = Json::Write(_values, true);
    if (text == _storedText) return;
    try {
        WriteFile(_path, text);
        // Remembered only after the write succeeded, so a failed one is tried again even when the
        // next change leaves the same text.
        _storedText = std::move(text);
    } catch (const std::exception& error) {
        Log::Error("Can't store the preferences: {}", error.what());
    }
}

}  // namespace Mirrorling
