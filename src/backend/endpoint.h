#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/namespaces.h"
#include "framework/web/requests.h"

namespace Vorn {

/// The vendor of a server whose settings name none.
inline constexpr std::string_view kOwnVendor = "vorn";

/// The backend's base URL, without a trailing slash.
std::string BackendUrl(bool staging);

/// "name=value", with the value percent-encoded.
std::string QueryPair(std::string_view name, std::string_view value);

/// The query that picks a vendor's content.
std::string VendorQuery(std::string_view vendor, std::string_view visibility);

/// The pair that authorises a request.
HeaderList BearerHeader(std::string_view token);

/// The finished request, or, for a request that was never sent because its URL or a header was malformed (or for
/// no task at all), a connection error that says why.
Task<WebRequest> FinishOrFail(Task<WebRequest> sending);

/// Whether the backend itself turned the request down, which says something of what was asked for. A time-out, a "too
/// many requests", a server error and a request that got no reply say nothing of it.
bool IsRefusal(const WebRequest& request);

/// The text of a successful reply, or nothing for a failed request.
using Reply = std::optional<std::string>;

/// A URL of the backend. Ids and tokens may come from links, so a request that one of them would lead astray or
/// malform is never sent, and counts as failed. So does every request while no host is set.
class Endpoint {
public:
    Endpoint(std::string_view baseUrl, std::string_view path);
    /// `path` ends with a slash, and `id` becomes exactly one more segment.
    Endpoint(std::string_view baseUrl, std::string_view path, std::string_view id);

    /// `query` is already encoded.
    Endpoint WithQuery(std::string_view query) const;

    Task<Reply> Get(HeaderList header) const;
    /// An empty form.
    Task<Reply> Post(HeaderList header = {}) const;
    Task<Reply> PostForm(const std::vector<FormField>& form) const;
    Task<Reply> PostJson(std::string_view json, HeaderList header = {}) const;
    Task<Reply> Delete(HeaderList header) const;

    /// For a caller that also wants to read a refusal.
    Task<WebRequest> SendJson(std::string_view json, HeaderList header) const;
    Task<WebRequest> SendEmpty(HeaderList header) const;
    Task<WebRequest> SendGet(HeaderList header) const;
    /// A DELETE whose reply's body is kept, to be read.
    Task<WebRequest> SendDelete(HeaderList header) const;

private:
    std::optional<std::string> _url;
};

}  // namespace Vorn
