/*
 * Keeps a list of strings in one preference, joined by a separator on writing and split again on
 * reading. Nothing is cached: a change reads the whole list, edits that copy and writes it back.
 */
#include "export/handlers/stored_list.h"

#include <algorithm>

#include "core/namespaces.h"
#include "core/text.h"
#include "platform/preferences/preferences.h"

namespace Vorn::GamesExport {
namespace {

constexpr std::string_view kSeparator = "&";

}  // namespace

std::vector<std::string> StoredList::Entries() const {
    std::vector<std::string> entries = Split(Preferences::Current().GetString(_key), kSeparator);
    // Empty pieces are dropped, so "a&&b" reads as a and b, and an entry appended as "" is gone on
    // the next read.
    std::erase(entries, "");
    return entries;
}

bool StoredList::Contains(const std::string& entry) const {
    return std::ranges::count(Entries(), entry) > 0;
}

void StoredList::Append(std::string entry) const {
    std::vector<std::string> entries = Entries();
    entries.push_back(std::move(entry));
    Store(entries);
}

void StoredList::RemoveIf(const std::function<bool(const std::string&)>& unwanted) const {
    std::vector<std::string> entries = Entries();
    std::erase_if(entries, unwanted);
    Store(entries);
}

void StoredList::Store(const std::vector<std::string>& entries) const {
    Preferences::Current().SetString(_key, Join(entries, kSeparator));
}

}  // namespace Vorn::GamesExport
