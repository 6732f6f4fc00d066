#pragma once

#include "platform/push/push_client.h"

namespace Mirrorling {

/// Registers with the push service and polls it. An empty URL switches it off.
class HttpPushClient final : public PushClient {
public:
    explicit HttpPushClient(std::string url) : _url(std::move(url)) {}

    Task<> RequestPermission() override;
    Task<std::string> GetToken() override;

private:
    Task<> Register();
    Task<> Poll();
    Task<> FetchMessages(std::string token);

    std::string _url, _token;
    Task<> _registration, _polling;
};

}  // namespace Mirrorling
