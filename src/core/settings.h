#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

namespace Mirrorling {

/// The deployment's hosts, keys and choices of drivers: a flat JSON object of dotted keys (see docs/settings.md).
class Settings {
public:
    static Settings& Current();

    /// Adds the file's keys over the present ones. A malformed file throws and changes nothing.
    void Load(const std::string& path);
    void Set(std::string_view key, std::string text) { _values.Set(key, std::move(text)); }

    std::string Text(std::string_view key, std::string_view fallback = "") const;
    double Number(std::string_view key, double fallback) const;
    bool Flag(std::string_view key, bool fallback = false) const;

private:
    Value _values = Value::Map();
};

/// Where this run keeps and finds its files.
struct Folders {
    static const Folders& Current();

    /// Whether a local path that content names lies among the app's own files: the data folder, or what the app was
    /// installed with. Nothing else may be read for content.
    bool Holds(const std::string& path) const;

    /// The persistent data folder.
    std::string data;
    /// The read-only folder of files that ship with the app and are opened by name.
    std::string streaming;
};

}  // namespace Mirrorling
