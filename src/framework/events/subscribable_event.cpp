/*
 * Decides whether two channels are copies of one another, which is how the registry bus pairs
 * them.
 */
#include "framework/events/subscribable_event.h"

#include "core/text.h"

namespace Tessaro::Patterns::DataAssets {

bool ISubscribableEvent::Equals(const ISubscribableEvent* other) const {
    if (other == this) return true;
    return other && !other->IsDestroyed() && EqualsIgnoringCase(Name(), other->Name()) && Family() == other->Family();
}

}  // namespace Tessaro::Patterns::DataAssets
