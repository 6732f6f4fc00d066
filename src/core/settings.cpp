/*
 * Keeps settings as texts under their keys and converts them when they are asked for. Load merges
 * a JSON file into them, and Folders tells which paths lie within the app's own folders.
 */
#include "core/settings.h"

#include <fmt/core.h>

#include "core/app_run.h"
#include "core/files.h"
#include "core/json.h"
#include "core/text.h"

namespace Mirrorling {

Settings& Settings::Current() {
    return AppState<Settings>();
}
const Folders& Folders::Current() {
    return Service<Folders>();
}

bool Folders::Holds(const std::string& path) const {
    return IsWithin(path, data) || IsWithin(path, streaming) || IsWithin(path, InstallFolder() + "/data");
}

void Settings::Load(const std::string& path) {
    const Value file = Json::Parse(ReadText(path), path);
    if (!file.IsMap()) file.Refuse("expected an object of settings");
    // Keys go into a second Settings that replaces this one after the loop, so a value refused
    // halfway leaves the present ones in place.
    Settings loaded = *this;
    for (const std::string& key : file.Keys()) {
        const Value& value = file[key];
        if (value.IsMap() || value.IsList())
            value.Refuse(fmt::format("\"{}\" must be a text, a number or a flag", key));
        // A null keeps the present value. Flags and numbers are stored as their JSON text, so true
        // becomes "true", which Flag looks for.
        if (!value.IsNull()) loaded.Set(key, value.IsText() ? value.AsText() : Json::Write(value));
    }
    *this = std::move(loaded);
}

std::string Settings::Text(std::string_view key, std::string_view fallback) const {
    return _values[key].TextOr(fallback);
}

double Settings::Number(std::string_view key, double fallback) const {
    return ParseNumber(Text(key)).value_or(fallback);
}

bool Settings::Flag(std::string_view key, bool fallback) const {
    // The fallback is for absent keys only; a present "1" or "True" reads as false.
    return _values.Find(key) ? Text(key) == "true" : fallback;
}

}  // namespace Mirrorling
