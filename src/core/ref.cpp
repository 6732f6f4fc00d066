/*
 * Counts the links that keep an Anchor alive and the holders that keep a data asset alive. The
 * owner has one link of its own, so the anchor is deleted by whichever lets go last.
 */
#include "core/ref.h"

#include <fmt/core.h>

#include <stdexcept>

#include "core/object_store.h"
#include "core/type.h"

namespace Mirrorling {

Owner::Owner() : _anchor(new Detail::Anchor{.owner = this, .links = 1}) {}

Owner::~Owner() {
    _anchor->destroyed = true;
    _anchor->owner = nullptr;
    Detail::Unlink(_anchor, false);
}

void Detail::Link(Anchor* anchor, bool holds) {
    ++anchor->links;
    anchor->holders += holds;
}

void Detail::Unlink(Anchor* anchor, bool holds) {
    // Comes before the link is dropped, because the store may queue a new WeakRef to this anchor.
    if (holds && --anchor->holders == 0) ObjectStore::NoteUnheld(*anchor);
    if (--anchor->links == 0) delete anchor;
}

void Detail::ThrowEmptyHandle(const char* pointerTypeName) {
    std::string name = ReadableTypeName(pointerTypeName);
    name.pop_back();
    throw std::logic_error(fmt::format("An empty or destroyed {} was used", name));
}

}  // namespace Mirrorling
