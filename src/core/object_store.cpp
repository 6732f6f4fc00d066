/*
 * Holds each adopted object until it is destroyed and unpinned. Requests and unheld assets queue
 * up during the frame, and Sweep works them off.
 */
#include "core/object_store.h"

#include <algorithm>
#include <map>

#include "core/app_run.h"

namespace Mirrorling {

ObjectStore& ObjectStore::Current() {
    return AppRun::Current().Objects();
}

void ObjectStore::NoteUnheld(Detail::Anchor& anchor) {
    // The cast holds because only Adopt sets freedWhenUnheld, and it does so on Objects.
    if (anchor.freedWhenUnheld && !anchor.destroyed) Current()._unheld.emplace_back(static_cast<Object*>(anchor.owner));
}

void ObjectStore::Adopt(std::unique_ptr<Object> object, const TypeInfo& type) {
    Object* adopted = object.get();
    adopted->_type = &type;
    adopted->GetAnchor()->freedWhenUnheld = dynamic_cast<DataAsset*>(adopted) != nullptr;
    _objects.emplace(adopted, Entry{std::move(object), _nextSerial++});
}

void ObjectStore::Sweep() {
    // Freeing an object drops the Refs in its fields, which can leave further assets unheld, so
    // rounds repeat until both queues stay empty.
    do {
        for (const auto& object : std::exchange(_doomed, {})) {
            if (object) object->DestroyNow();
        }
        for (const auto& asset : std::exchange(_unheld, {})) {
            // A new Ref may have been taken since the asset was queued, so the counts are checked
            // again.
            if (asset && asset->GetAnchor()->holders == 0 && asset->GetAnchor()->pins == 0) asset->DestroyNow();
        }
        FreeBuried();
    } while (!_doomed.empty() || !_unheld.empty());
}

void ObjectStore::FreeBuried() {
    for (Object* object : std::exchange(_buried, {})) {
        if (object->GetAnchor()->pins > 0) {
            // Still pinned by a coroutine, so it waits for a later sweep.
            _buried.push_back(object);
        } else {
            // Taken out first: a destructor may make or drop other objects.
            const auto entry = _objects.extract(object);
        }
    }
}

void ObjectStore::DestroyAll() {
    std::map<std::uint64_t, Object*, std::greater<>> newestFirst;
    for (const auto& [key, entry] : _objects) newestFirst.emplace(entry.serial, entry.object.get());
    for (const auto& [serial, object] : newestFirst) DestroyLater(*object);
    Sweep();
}

}  // namespace Mirrorling
