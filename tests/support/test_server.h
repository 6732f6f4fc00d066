#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Mirrorling {

/// A plain HTTP server on a free loopback port, for tests of the layers below the backend's clients.
class TestServer {
public:
    using Headers = std::map<std::string, std::string>;

    struct Reply {
        std::string body;
        int status = 200;
        Headers headers;
    };

    struct Request {
        std::string method;
        std::string path;
        Headers headers;
        std::string body;
        /// Of a multipart form: "FILE_NAME|CONTENT_TYPE|DATA" by the sections' names.
        std::map<std::string, std::string> sections;
    };

    /// Paths with no reply of their own are looked for in `folder`.
    explicit TestServer(std::string folder = "");
    ~TestServer();

    /// Connections are refused from now on.
    void Stop();
    std::string Url(const std::string& path = "") const;
    void Serve(const std::string& path, Reply reply);
    /// Until `Release`, requests are recorded as they come but not answered, so that a test can act while they are
    /// surely in flight.
    void Hold();
    void Release();
    /// Those whose path begins with `prefix`, oldest first.
    std::vector<Request> Requests(const std::string& prefix = "") const;

private:
    struct State;

    std::unique_ptr<State> _state;
};

}  // namespace Mirrorling
