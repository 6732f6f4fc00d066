#include "backend/endpoint.h"

#include <fmt/core.h>

#include "core/settings.h"
#include "core/url.h"

namespace Vorn {
namespace {

constexpr std::string_view kScheme = "https://";
constexpr int kFirstClientError = 400;
constexpr int kRequestTimeout = 408;
constexpr int kTooManyRequests = 429;
constexpr int kFirstServerError = 500;

Task<Reply> ReplyTo(Task<WebRequest> sending) {
    const WebRequest request = co_await FinishOrFail(std::move(sending));
    co_return Requests::Success(request) ? Reply(request.Text()) : std::nullopt;
}

}  // namespace

Task<WebRequest> FinishOrFail(Task<WebRequest> sending) {
    WebRequest unsent;
    unsent.result = HttpResult::ConnectionError;
    try {
        if (sending) co_return co_await std::move(sending);
    } catch (const std::invalid_argument& malformed) {
        unsent.error = malformed.what();
    }
    co_return unsent;
}

bool IsRefusal(const WebRequest& request) {
    return request.result == HttpResult::ProtocolError && request.status >= kFirstClientError &&
           request.status < kFirstServerError && request.status != kRequestTimeout &&
           request.status != kTooManyRequests;
}

std::string BackendUrl(bool staging) {
    return std::string(kScheme) + Settings::Current().Text(staging ? "backend.stagingHost" : "backend.host");
}

std::string QueryPair(std::string_view name, std::string_view value) {
    // What the encoder refuses are dots, which do no harm in a query.
    return fmt::format("{}={}", name, EncodeUrlComponent(value).value_or(std::string(value)));
}

std::string VendorQuery(std::string_view vendor, std::string_view visibility) {
    return QueryPair("vendor", vendor) + "&" + QueryPair("visibility", visibility);
}

HeaderList BearerHeader(std::string_view token) {
    return {"Authorization", fmt::format("Bearer {}", token)};
}

Endpoint::Endpoint(std::string_view baseUrl, std::string_view path) {
    if (baseUrl != kScheme) _url = fmt::format("{}{}", baseUrl, path);
}

Endpoint::Endpoint(std::string_view baseUrl, std::string_view path, std::string_view id) : Endpoint(baseUrl, path) {
    const std::optional<std::string> segment = EncodeUrlComponent(id);
    _url = _url && segment ? std::optional(*_url + *segment) : std::nullopt;
}

Endpoint Endpoint::WithQuery(std::string_view query) const {
    Endpoint extended = *this;
    if (extended._url) extended._url->append("?").append(query);
    return extended;
}

Task<Reply> Endpoint::Get(HeaderList header) const {
    return ReplyTo(_url ? Requests::Get(*_url, std::move(header)) : Task<WebRequest>());
}

Task<Reply> Endpoint::Post(HeaderList header) const {
    return ReplyTo(SendEmpty(std::move(header)));
}

Task<Reply> Endpoint::PostForm(const std::vector<FormField>& form) const {
    return ReplyTo(_url ? Requests::Post(*_url, form, {}) : Task<WebRequest>());
}

Task<Reply> Endpoint::PostJson(std::string_view json, HeaderList header) const {
    return ReplyTo(SendJson(json, std::move(header)));
}

Task<Reply> Endpoint::Delete(HeaderList header) const {
    return ReplyTo(_url ? Requests::Delete(*_url, std::move(header)) : Task<WebRequest>());
}

Task<WebRequest> Endpoint::SendEmpty(HeaderList header) const {
    return FinishOrFail(_url ? Requests::Post(*_url, std::move(header)) : Task<WebRequest>());
}

Task<WebRequest> Endpoint::SendGet(HeaderList header) const {
    return FinishOrFail(_url ? Requests::Get(*_url, std::move(header)) : Task<WebRequest>());
}

Task<WebRequest> Endpoint::SendDelete(HeaderList header) const {
    return FinishOrFail(_url ? Requests::SendWebRequest({.method = "DELETE", .url = *_url}, std::move(header))
                             : Task<WebRequest>());
}

Task<WebRequest> Endpoint::SendJson(std::string_view json, HeaderList header) const {
    return FinishOrFail(_url ? Requests::PostJson(*_url, json, std::move(header)) : Task<WebRequest>());
}

}  // namespace Vorn
