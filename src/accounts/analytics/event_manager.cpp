/*
 * Holds what the event managers share: at start it checks the references and lets the subclass
 * subscribe, and later it wraps what the subclass reports in a new event for the analytics
 * channel.
 */
#include "accounts/analytics/event_manager.h"

#include "core/log.h"

namespace AnalyticsEventManagers {

void EventManager::Describe(Type<EventManager>& type) {
    type.Field("analyticsEventObjectEvent", &EventManager::analyticsEventObjectEvent);
}

std::string EventManager::ClassName() const {
    const std::string& fullName = GetType().fullName;
    // Without a dot, rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept; "A.B"
    // gives "B".
    return fullName.substr(fullName.rfind('.') + 1);
}

void EventManager::OnStart() {
    // Subscribe runs only after both checks, so a subclass may dereference there whatever its
    // IsWired has tested.
    if (!analyticsEventObjectEvent || !IsWired())
        return Log::Error("There is no attached Events. Please check {}", ClassName());
    Subscribe();
}

void EventManager::Send(std::string name, EventParameters parameters) {
    const auto event = Create<Vorn::Analytics::AnalyticsEvent>();
    event->SetName(std::move(name));
    event->Parameters = std::move(parameters);
    analyticsEventObjectEvent->Invoke(event);
}

}  // namespace AnalyticsEventManagers
