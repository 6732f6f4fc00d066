#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/object.h"

namespace Mirrorling {

/// Owns the memory of every object of an app run. Handles never own memory, so a cycle of them can't outlive the run.
class ObjectStore {
public:
    static ObjectStore& Current();
    static void NoteUnheld(Detail::Anchor& anchor);

    void Adopt(std::unique_ptr<Object> object, const TypeInfo& type);
    void DestroyLater(Object& object) { _doomed.emplace_back(&object); }
    void Bury(Object& object) { _buried.push_back(&object); }

    /// The end of a frame: destroys what was asked for or is no longer held, and frees what no coroutine pins.
    void Sweep();
    /// Dooms every object, the newest first, and sweeps.
    void DestroyAll();

    std::size_t Count() const { return _objects.size(); }

private:
    struct Entry {
        std::unique_ptr<Object> object;
        std::uint64_t serial;
    };

    void FreeBuried();

    std::unordered_map<const Object*, Entry> _objects;
    std::uint64_t _nextSerial = 0;
    std::vector<WeakRef<Object>> _doomed, _unheld;
    std::vector<Object*> _buried;
};

}  // namespace Mirrorling
