#pragma once

#include "accounts/analytics/analytics_event.h"
#include "backend/account/user_configuration.h"
#include "engine/scene/scene_component.h"

namespace Vorn::Analytics {

/// Adds the default parameters to the events of its channels and hands them to the provider on its own object.
class AnalyticsHandler final : public SceneComponent {
public:
    static void Describe(Type<AnalyticsHandler>& type);

    void LogAnalyticsEvent(const Ref<AnalyticsEvent>& event);
    /// The defaults that the event doesn't give itself, then the event's own.
    EventParameters WithDefaultParameters(const EventParameters& parameters) const;
    EventParameters GetDefaultParameters() const;
    static void PrintEvent(const std::string& name, const EventParameters& parameters);

private:
    void OnStart() override { Connect(); }
    Routine<> Connect();

    bool printEvents = false;
    Ref<ObjectEvent<Ref<AvatarsSDK::Configurations::UserConfiguration>>> userConfigurationObjectEvent;
    std::vector<Ref<AnalyticsEventObjectEvent>> analyticsEventObjectEvents;
    Ref<IAnalyticsProvider> _analyticsProvider;
};

}  // namespace Vorn::Analytics

namespace CloudServices {

/// Sends events to the analytics service, their names prefixed with the edition.
class CloudAnalytics final : public Mirrorling::SceneComponent, public Vorn::Analytics::IAnalyticsProvider {
public:
    Mirrorling::Task<> Initialize() override;
    void LogEvent(const std::string& name, const Vorn::Analytics::EventParameters& parameters) override;

private:
    void OnStart() override { Initialize(); }
};

}  // namespace CloudServices
