#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/task.h"
#include "framework/events/channels.h"

namespace Vorn::Analytics {

struct EventParameter {
    enum class EventType { String, Long, Double };

    EventParameter(std::string name, std::string value) : Name(std::move(name)), SValue(std::move(value)) {}
    EventParameter(std::string name, std::int64_t value)
        : Name(std::move(name)), LValue(value), Type(EventType::Long) {}
    EventParameter(std::string name, double value) : Name(std::move(name)), DValue(value), Type(EventType::Double) {}

    /// The time now in UTC, as in "2026-05-01 Fri 12:30:00.2500".
    static std::string GetTimestamp();

    /// The field that `Type` names. Throws for a type that is none of the three.
    Value GetValue() const;

    std::string Name;
    std::string SValue;
    std::int64_t LValue = 0;
    double DValue = 0;
    EventType Type = EventType::String;
};

using EventParameters = std::vector<EventParameter>;

/// Its name is the event's.
class AnalyticsEvent final : public NestedDataAsset {
public:
    EventParameters Parameters;
};

class AnalyticsEventObjectEvent final : public ObjectEvent<Ref<AnalyticsEvent>> {};

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    /// May be called more than once.
    virtual Task<> Initialize() = 0;
    virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
};

}  // namespace Vorn::Analytics
