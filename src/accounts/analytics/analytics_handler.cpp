/*
 * Carries analytics events from the scene's channels to a provider. At start the handler waits for
 * the provider, replays the last event of each channel and then subscribes to it. Each event is
 * merged with a timestamp and a user id, logged, and also printed if printEvents is set. The cloud
 * provider turns the merged list into one map before it passes it to the client.
 */
#include "accounts/analytics/analytics_handler.h"

#include "accounts/signin/cloud_services_manager.h"
#include "core/app_run.h"
#include "core/json.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/editions/customization_pre_build_settings.h"
#include "platform/analytics/analytics_client.h"

namespace Vorn::Analytics {

MIRRORLING_REGISTER(AnalyticsHandler);

void AnalyticsHandler::Describe(Type<AnalyticsHandler>& type) {
    type.Field("printEvents", &AnalyticsHandler::printEvents);
    type.Field("userConfigurationObjectEvent", &AnalyticsHandler::userConfigurationObjectEvent);
    type.Field("analyticsEventObjectEvents", &AnalyticsHandler::analyticsEventObjectEvents);
}

Routine<> AnalyticsHandler::Connect() {
    if (!userConfigurationObjectEvent || analyticsEventObjectEvents.empty()) {
        co_return Log::Error("AnalyticsHandler: ObjectEvents is not set");
    }
    _analyticsProvider = GetComponent<IAnalyticsProvider>();
    co_await _analyticsProvider->Initialize();
    // Initialize has finished by now, so the provider is ready for the replayed events. No
    // co_await stands between the look at Last and the subscription, so the routine can't be
    // suspended there and miss an event.
    for (const auto& channel : analyticsEventObjectEvents) {
        if (channel->Last()) LogAnalyticsEvent(channel->Last());
        channel->OnEvent.Add(this, &AnalyticsHandler::LogAnalyticsEvent);
    }
}

void AnalyticsHandler::LogAnalyticsEvent(const Ref<AnalyticsEvent>& event) {
    const EventParameters merged = WithDefaultParameters(event->Parameters);
    _analyticsProvider->LogEvent(event->Name(), merged);
    if (printEvents) PrintEvent(event->Name(), merged);
}

EventParameters AnalyticsHandler::WithDefaultParameters(const EventParameters& parameters) const {
    EventParameters merged = GetDefaultParameters();
    // The event's own value wins: if it gives user_id, the default user_id is dropped and the
    // result is timestamp, then the event's user_id. Without this step the name would be in the
    // list twice.
    std::erase_if(merged, [&](const EventParameter& fallback) {
        return std::ranges::count(parameters, fallback.Name, &EventParameter::Name) > 0;
    });
    merged.insert(merged.end(), parameters.begin(), parameters.end());
    return merged;
}

EventParameters AnalyticsHandler::GetDefaultParameters() const {
    // Read anew for each event, so an account that arrives later shows up in the later events.
    // Until then the id is the text "null".
    const auto& account = userConfigurationObjectEvent->Last();
    return {{"timestamp", EventParameter::GetTimestamp()}, {"user_id", account ? account->UserId() : "null"}};
}

void AnalyticsHandler::PrintEvent(const std::string& name, const EventParameters& parameters) {
    std::string text = "AnalyticsHandler PrintEvent: " + name + "\n";
    for (const EventParameter& parameter : parameters) {
        const Value value = parameter.GetValue();
        // Text is printed as it is, and other values in their JSON form.
        text += fmt::format("\t{} : {}\n", parameter.Name, value.TextOr(Json::Write(value)));
    }
    Log::Message(text);
}

}  // namespace Vorn::Analytics

namespace CloudServices {

using namespace Mirrorling;

MIRRORLING_REGISTER(CloudAnalytics);

// Called from this component's OnStart and again from the handler's Connect. The cloud services
// must be up before the analytics client is switched on.
Task<> CloudAnalytics::Initialize() {
    co_await CloudServicesManager::Init();
    Service<AnalyticsClient>().SetCollectionEnabled(true);
}

void CloudAnalytics::LogEvent(const std::string& name, const Vorn::Analytics::EventParameters& parameters) {
    Value values = Value::Map();
    for (const auto& parameter : parameters) values.Set(parameter.Name, parameter.GetValue());
    Service<AnalyticsClient>().LogEvent(CustomizationPreBuildSettings::VersionPrefix() + name, std::move(values));
}

}  // namespace CloudServices
