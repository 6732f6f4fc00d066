#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/namespaces.h"
#include "platform/http/http_client.h"

namespace Mirrorling {
class Texture;
}

namespace Tessaro::Web {

/// Names and values in turn. A trailing name without a value is ignored.
using HeaderList = std::vector<std::string>;

/// A finished request.
struct WebRequest : HttpResponse {
    /// Of `Requests::Image`.
    Ref<Texture> texture;
};

struct FormField {
    std::string name;
    std::string value;
};

struct MultipartSection {
    static MultipartSection Text(std::string name, std::string_view text);

    std::string name;
    Bytes data;
    std::string fileName;     ///< Empty for a section that is no file.
    std::string contentType;  ///< May be empty.
};

/// The one place where the app's features talk HTTP. Network failures and error statuses complete normally and show in
/// `Success`; only a malformed URL or header fails the task. Nothing is logged or retried. `progress` is called once a
/// frame while the request is in flight, and never after it.
namespace Requests {

Task<WebRequest> Get(std::string uri, HeaderList header = {}, HttpProgress progress = {});

/// An empty form.
Task<WebRequest> Post(std::string uri, HeaderList header = {}, HttpProgress progress = {});
/// The text, URL-encoded, as a form's body.
Task<WebRequest> Post(std::string uri, std::string_view message, HeaderList header, HttpProgress progress = {});
Task<WebRequest> Post(std::string uri, const std::vector<FormField>& message, HeaderList header,
                      HttpProgress progress = {});
Task<WebRequest> Post(std::string uri, const std::vector<MultipartSection>& message, HeaderList header,
                      HttpProgress progress = {});
/// The text as it is, with no content type unless `header` gives one.
Task<WebRequest> PostJson(std::string uri, std::string_view json, HeaderList header = {}, HttpProgress progress = {});

Task<WebRequest> Put(std::string uri, std::string_view message, HeaderList header = {}, HttpProgress progress = {});
Task<WebRequest> Put(std::string uri, Bytes data, HeaderList header = {}, HttpProgress progress = {});

/// The reply's body is not kept.
Task<WebRequest> Delete(std::string uri, HeaderList header = {}, HttpProgress progress = {});

/// Downloads a PNG or JPEG into `texture`, which keeps no copy of its pixels when `nonReadable` is set.
Task<WebRequest> Image(std::string uri, bool nonReadable, HeaderList header = {}, HttpProgress progress = {});

/// The step that all of the above share.
Task<WebRequest> SendWebRequest(HttpRequest request, HeaderList header = {}, HttpProgress progress = {});

/// Answers a bearer token that a server has refused as stale (401) with the token to ask once more with, or with
/// nothing when it is no token that can be renewed.
using BearerRenewal = std::function<Task<std::optional<std::string>>(std::string staleToken)>;
/// From now on, in this run, a request whose bearer token is refused with 401 is asked once more with the token that
/// `renewal` gives, and only its second reply counts. An empty one removes it.
void RenewBearersWith(BearerRenewal renewal);

inline bool Success(const WebRequest& request) {
    return request.Succeeded();
}

}  // namespace Requests
}  // namespace Tessaro::Web
