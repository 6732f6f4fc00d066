#pragma once

#include <string>

#include "core/app_run.h"
#include "core/ordered_map.h"

namespace Tessaro::Patterns {

/// Obsolete. The run's records of one type, by id.
template <class T>
class Librarian {
public:
    static OrderedMap<std::string, T>& List() { return AppState<Librarian>()._records; }

    static void AddRecord(const std::string& id, T record, bool replace) {
        if (replace || !List().Contains(id)) List()[id] = std::move(record);
    }

private:
    OrderedMap<std::string, T> _records;
};

}  // namespace Tessaro::Patterns
