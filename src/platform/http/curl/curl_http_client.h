#pragma once

#include <memory>
#include <string>

#include "platform/http/http_client.h"

namespace Mirrorling {

/// Runs all transfers on one thread of its own, so that their speed doesn't depend on the frame rate. Destroying the
/// client drops whatever is in flight without waiting for any peer.
class CurlHttpClient final : public HttpClient {
public:
    /// `caFile` names certificates to trust besides the system's.
    explicit CurlHttpClient(std::string caFile = "");

    std::unique_ptr<HttpTransfer> Start(HttpRequest request) override;

private:
    class Loop;
    class Ticket;

    std::string _caFile;
    std::shared_ptr<Loop> _loop;
};

}  // namespace Mirrorling
