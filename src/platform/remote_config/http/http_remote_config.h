#pragma once

#include <optional>

#include "core/value.h"
#include "platform/remote_config/remote_config.h"

namespace Mirrorling {

/// Reads one JSON object of texts from the setting "remoteConfig.url". While that is unset there are no values.
class HttpRemoteConfig final : public RemoteConfig {
public:
    Task<> Fetch(double cacheSeconds) override;
    void Activate() override { _active = _fetched; }
    std::string GetString(std::string_view key) const override { return _active[key].TextOr(); }

private:
    Value _fetched;
    Value _active;
    std::optional<double> _fetchedAt;
};

}  // namespace Mirrorling
