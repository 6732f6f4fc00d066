#pragma once

#include <vector>

#include "platform/links/dynamic_links.h"

namespace Mirrorling {

/// Receives the program's arguments, and talks to the short-link service of the settings "links.url" and "links.host".
/// While those are unset, a link is its own short form.
class HttpDynamicLinks final : public DynamicLinks {
public:
    explicit HttpDynamicLinks(std::vector<std::string> arguments) : _waiting(std::move(arguments)) {}

    void StartReceiving() override;
    Task<std::string> CreateShortLink(ShortLinkRequest request) override;

private:
    Task<> Deliver(std::vector<std::string> links);

    std::vector<std::string> _waiting;
};

}  // namespace Mirrorling
