/*
 * Registers three methods by name, each of which passes its request on to the listeners of the
 * matching callback list.
 */
#include "experiences/sharing/share_events.h"

namespace Vorn::Recorder {

MIRRORLING_REGISTER(ShareEvents);

void ShareEvents::Describe(Type<ShareEvents>& type) {
    type.Method("ShareTextInvoke", &ShareEvents::ShareTextInvoke);
    type.Method("ShareMediaInvoke", &ShareEvents::ShareMediaInvoke)
        .Method("ShareAllInvoke", &ShareEvents::ShareAllInvoke);
}

}  // namespace Vorn::Recorder
