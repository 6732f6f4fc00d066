#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"

namespace Mirrorling {

/// The little state that outlives a run, as one JSON file. Every change is stored at once and replaces the file
/// whole, so a kill leaves the old file or the new one. A key that holds another type reads as absent.
class Preferences {
public:
    /// Those of the running app's data folder.
    static Preferences& Current();

    /// A damaged file is logged and set aside, and the preferences start empty.
    explicit Preferences(std::string path);

    bool HasKey(std::string_view key) const { return _values.Find(key) != nullptr; }
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    double GetFloat(std::string_view key, double fallback = 0) const;

    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void SetInt(std::string_view key, std::int64_t value) { Set(key, value); }
    void SetFloat(std::string_view key, double value) { Set(key, value); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    void Set(std::string_view key, Value value);
    /// A failure is logged; the values last for the run, and the next change tries again.
    void Store();

    std::string _path;
    Value _values = Value::Map();
    std::string _storedText;
};

}  // namespace Mirrorling
