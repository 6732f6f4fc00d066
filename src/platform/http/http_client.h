#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files.h"
#include "core/task.h"

namespace Mirrorling {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<HttpHeader> headers;
    Bytes body;
    bool keepReplyBody = true;

    /// Takes the place of an earlier header of that name.
    void SetHeader(std::string name, std::string value);
    void SetBody(std::string_view text) { body.assign(text.begin(), text.end()); }
};

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      ///< No whole reply: refused, stalled, cut short or not trusted.
    ProtocolError,        ///< A status of 400 or more.
    DataProcessingError,  ///< The body could not be decoded.
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    int status = 0;
    std::vector<HttpHeader> headers;
    Bytes body;
    std::string error;  ///< Why it failed. It never holds the URL, so it may be logged.

    bool Succeeded() const { return result == HttpResult::Success; }
    std::string Text() const { return {body.begin(), body.end()}; }
    /// Names are compared ignoring case.
    std::optional<std::string> Header(std::string_view name) const;
};

/// Each from 0 to 1.
using HttpProgress = std::function<void(float upload, float download)>;

/// One request on its way, and then its reply.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;

    virtual float UploadProgress() const = 0;
    virtual float DownloadProgress() const = 0;

    virtual bool IsDone() const = 0;
    /// Once, when the transfer is done.
    virtual HttpResponse TakeResponse() = 0;
};

/// Speaks HTTP and HTTPS only, so that a URL from outside cannot name a local file. Certificates are always verified.
/// Redirects are followed, but never from HTTPS to HTTP, and credentials stay with the host they were meant for.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// Throws `std::invalid_argument` for a malformed URL or header. Dropping the transfer abandons it.
    virtual std::unique_ptr<HttpTransfer> Start(HttpRequest request) = 0;

    /// Completes whatever the result. `progress` is called once a frame while the request is in flight.
    Task<HttpResponse> Send(HttpRequest request, HttpProgress progress = {});
};

}  // namespace Mirrorling
