#pragma once

#include <mutex>

#include "base/http.h"
#include "faults.h"
#include "journal.h"
#include "state.h"

namespace Sandbox {

/// The fixed keys of one sandbox.
enum class Key { Identity, Scans, Admin, Crashes, Control };

/// What the services share. `state` and the methods that read it need `mutex`.
class World {
public:
    /// Takes up the state in `stateFolder`, if there is any.
    World(Path stateFolder, Path servedFolder);

    /// Writes the state if it has changed.
    void Save();

    Seconds Now() const;
    std::string Host() const;
    std::string Url(const std::string& path = "") const;

    std::string KeyFor(Key key) const;
    /// Refuses with 401 unless `offered` is the key.
    void RequireKey(Key key, const std::string& offered) const;

    std::string IssueToken(const std::string& audience, const std::string& subject, Seconds lifetime) const;
    /// The subject of a genuine, unexpired token for that audience, or the empty text.
    std::string SubjectOf(const std::string& audience, const std::string& token) const;

    const Path stateFolder;
    const Path servedFolder;
    Journal journal;
    Faults faults;

    std::mutex mutex;
    State state;

private:
    std::string _saved;
};

/// ISO 8601 in UTC; the empty text for zero.
std::string Timestamp(Seconds time);

/// The entry of a table; refuses with 404 when there is none.
template <typename Table>
auto& Find(Table& table, const std::string& id) {
    const auto found = table.find(id);
    if (found == table.end()) throw Refusal(404, "Not found");
    return found->second;
}

}  // namespace Sandbox
