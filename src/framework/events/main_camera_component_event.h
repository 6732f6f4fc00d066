#pragma once

#include <vector>

#include "core/task.h"
#include "framework/events/channels.h"

namespace DataAssets {

/// Raises the main camera on itself and then on its `events`.
class MainCameraComponentEvent final : public ComponentEvent<Camera> {
public:
    static void Describe(Type<MainCameraComponentEvent>& type);

    using ComponentEvent::Invoke;
    /// Two frames from now, when the scene that asked has settled.
    Routine<> Invoke();
    /// At once. Obsolete.
    void WaitCamera();

private:
    std::vector<Ref<ComponentEvent<Camera>>> events;
};

}  // namespace DataAssets
