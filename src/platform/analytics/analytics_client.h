#pragma once

#include <string>

#include "core/value.h"

namespace Mirrorling {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    /// Nothing leaves the device before this is switched on.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    /// `parameters` maps names to texts and numbers. Returns at once.
    virtual void LogEvent(const std::string& name, Value parameters) = 0;
};

}  // namespace Mirrorling
