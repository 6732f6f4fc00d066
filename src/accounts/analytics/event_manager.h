#pragma once

#include "accounts/analytics/analytics_event.h"
#include "engine/scene/scene_component.h"

namespace AnalyticsEventManagers {

using namespace Mirrorling;
using Vorn::Analytics::EventParameters;

/// Turns the channels of one area of the app into analytics events.
class EventManager : public SceneComponent {
public:
    static void Describe(Type<EventManager>& type);

protected:
    void Send(std::string name, EventParameters parameters = {});
    std::string ClassName() const;

private:
    void OnStart() final;
    /// Whether content has set the manager's own references. If not, it stays idle.
    virtual bool IsWired() const = 0;
    virtual void Subscribe() = 0;

    Ref<Vorn::Analytics::AnalyticsEventObjectEvent> analyticsEventObjectEvent;
};

}  // namespace AnalyticsEventManagers
