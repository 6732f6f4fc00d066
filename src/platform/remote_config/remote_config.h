#pragma once

#include <string>
#include <string_view>

#include "core/task.h"

namespace Mirrorling {

/// Texts by key that can be changed without a release. Fetched values show only once they are activated.
class RemoteConfig {
public:
    static constexpr double kDefaultCacheSeconds = 12 * 60 * 60;

    virtual ~RemoteConfig() = default;

    /// Asks the service unless the last answer is younger than `cacheSeconds`. A failure fails the task and changes
    /// nothing.
    virtual Task<> Fetch(double cacheSeconds) = 0;
    virtual void Activate() = 0;
    /// Empty for a missing key.
    virtual std::string GetString(std::string_view key) const = 0;

    Task<> FetchAndActivate(double cacheSeconds = kDefaultCacheSeconds) {
        co_await Fetch(cacheSeconds);
        Activate();
    }
};

}  // namespace Mirrorling
