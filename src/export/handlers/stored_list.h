#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Vorn::GamesExport {

/// A preference that holds entries joined by "&". Entries are only ever compared whole.
class StoredList {
public:
    explicit StoredList(std::string key) : _key(std::move(key)) {}

    std::vector<std::string> Entries() const;
    bool Contains(const std::string& entry) const;
    /// Also when it is there already.
    void Append(std::string entry) const;
    void RemoveIf(const std::function<bool(const std::string&)>& unwanted) const;

private:
    void Store(const std::vector<std::string>& entries) const;

    std::string _key;
};

}  // namespace Vorn::GamesExport
