#pragma once

#include <functional>
#include <memory>

#include "base/certificate.h"
#include "base/http.h"

namespace Sandbox {

/// HTTPS on 127.0.0.1, with a thread for each connection so that a stalled reply holds up no other.
class HttpsServer {
public:
    explicit HttpsServer(const Certificate& certificate);
    ~HttpsServer();

    /// Starts listening and returns the port, or 0 when it is taken. Port 0 asks for any free one.
    int Bind(int port);

    /// Answers requests until the program ends. `handler` is called from many threads.
    void Serve(const std::function<Reply(Request&)>& handler);

private:
    class Listener;
    std::unique_ptr<Listener> _listener;
};

}  // namespace Sandbox
