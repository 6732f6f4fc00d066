/*
 * Builds HTTP requests of several kinds and sends them all through `SendWebRequest`. The methods
 * for each kind are plain functions that encode the body during the call, and the waiting happens
 * in that one shared coroutine. It sets the caller's headers and sends the request. If a bearer
 * token is refused, it asks the renewal function kept in the app's state for a new one and sends
 * an untouched copy of the request.
 */
#include "framework/web/requests.h"

#include <fmt/core.h>

#include <random>

#include "core/app_run.h"
#include "core/text.h"
#include "core/url.h"

namespace Tessaro::Web {
namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";

/// "." and "..", which the encoder refuses, are harmless in a body.
std::string FormEncode(std::string_view text) {
    return EncodeUrlComponent(text).value_or(std::string(text));
}

HttpRequest Build(const char* method, std::string uri, std::string_view body, std::string contentType = "") {
    HttpRequest request{.method = method, .url = std::move(uri)};
    request.SetBody(body);
    // The caller's headers are set later, in `SendWebRequest`.
    if (!contentType.empty()) request.SetHeader("Content-Type", std::move(contentType));
    return request;
}

std::string NewBoundary() {
    std::random_device random;
    // Four 32-bit numbers give 32 hex digits, which makes it very unlikely that the data of a
    // section contains the boundary.
    return fmt::format("boundary{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

/// Keeps a text from ending its quotes or its line in a section's header.
std::string EscapeInHeader(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "\"", "%22"), "\r", "%0D"), "\n", "%0A");
}

// With boundary "b", a section named "n" that holds "hi" becomes --b, the disposition line, an
// empty line and hi, and the body ends with --b--. Each line ends with \r\n, as multipart
// requires. No sections at all leave just the closing line.
std::string EncodeMultipart(const std::vector<MultipartSection>& sections, const std::string& boundary) {
    std::string body;
    for (const MultipartSection& section : sections) {
        body +=
            fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary, EscapeInHeader(section.name));
        if (!section.fileName.empty()) body += fmt::format("; filename=\"{}\"", EscapeInHeader(section.fileName));
        if (!section.contentType.empty()) body += "\r\nContent-Type: " + EscapeInHeader(section.contentType);
        // The data goes in unescaped, since only the boundary delimits it.
        body.append("\r\n\r\n").append(AsText(section.data)).append("\r\n");
    }
    body += fmt::format("--{}--\r\n", boundary);
    return body;
}

constexpr int kUnauthorized = 401;
constexpr std::string_view kBearer = "Bearer ";

// A type of its own, under which `AppState` keeps the renewal function for the current run.
struct BearerRenewals {
    Requests::BearerRenewal renewal;
};

/// The index of the value of the request's bearer header, if it has one.
std::optional<std::size_t> BearerOf(const HeaderList& header) {
    for (std::size_t name = 0; name + 1 < header.size(); name += 2) {
        // The scheme must be spelled exactly "Bearer ", though the header's name may be in any
        // case. A value with nothing after the scheme doesn't count, as there would be no token to
        // renew.
        if (EqualsIgnoringCase(header[name], "Authorization") && header[name + 1].starts_with(kBearer) &&
            header[name + 1].size() > kBearer.size())
            return name + 1;
    }
    return std::nullopt;
}

}  // namespace

MultipartSection MultipartSection::Text(std::string name, std::string_view text) {
    return {.name = std::move(name), .data = Bytes(text.begin(), text.end())};
}

namespace Requests {

Task<WebRequest> Get(std::string uri, HeaderList header, HttpProgress progress) {
    return SendWebRequest({.url = std::move(uri)}, std::move(header), std::move(progress));
}

Task<WebRequest> Post(std::string uri, HeaderList header, HttpProgress progress) {
    return SendWebRequest(Build("POST", std::move(uri), "", kFormType), std::move(header), std::move(progress));
}

Task<WebRequest> Post(std::string uri, std::string_view message, HeaderList header, HttpProgress progress) {
    return SendWebRequest(Build("POST", std::move(uri), FormEncode(message), kFormType), std::move(header),
                          std::move(progress));
}

Task<WebRequest> Post(std::string uri, const std::vector<FormField>& message, HeaderList header,
                      HttpProgress progress) {
    std::vector<std::string> pairs;
    // The "=" and "&" are added after encoding, so they stay distinct from the same characters
    // inside a name or value.
    for (const FormField& field : message) pairs.push_back(FormEncode(field.name) + '=' + FormEncode(field.value));
    return SendWebRequest(Build("POST", std::move(uri), Join(pairs, "&"), kFormType), std::move(header),
                          std::move(progress));
}

Task<WebRequest> Post(std::string uri, const std::vector<MultipartSection>& message, HeaderList header,
                      HttpProgress progress) {
    // Made once and used twice, because the body and the Content-Type header must name the same
    // boundary.
    const std::string boundary = NewBoundary();
    HttpRequest request =
        Build("POST", std::move(uri), EncodeMultipart(message, boundary), "multipart/form-data; boundary=" + boundary);
    return SendWebRequest(std::move(request), std::move(header), std::move(progress));
}

Task<WebRequest> PostJson(std::string uri, std::string_view json, HeaderList header, HttpProgress progress) {
    return SendWebRequest(Build("POST", std::move(uri), json), std::move(header), std::move(progress));
}

Task<WebRequest> Put(std::string uri, std::string_view message, HeaderList header, HttpProgress progress) {
    return SendWebRequest(Build("PUT", std::move(uri), message), std::move(header), std::move(progress));
}

Task<WebRequest> Put(std::string uri, Bytes data, HeaderList header, HttpProgress progress) {
    return SendWebRequest({.method = "PUT", .url = std::move(uri), .body = std::move(data)}, std::move(header),
                          std::move(progress));
}

Task<WebRequest> Delete(std::string uri, HeaderList header, HttpProgress progress) {
    // The method is given here and the headers are left to `SendWebRequest`, as with `Put` of raw
    // bytes.
    return SendWebRequest({.method = "DELETE", .url = std::move(uri), .keepReplyBody = false}, std::move(header),
                          std::move(progress));
}

void RenewBearersWith(BearerRenewal renewal) {
    AppState<BearerRenewals>().renewal = std::move(renewal);
}

Task<WebRequest> SendWebRequest(HttpRequest request, HeaderList header, HttpProgress progress) {
    const std::optional<std::size_t> bearer = BearerOf(header);
    // Kept for a second try, which only a request with a bearer token can need.
    std::optional<HttpRequest> again;
    // Copied before any header is set, so the second try doesn't start out with the stale token.
    // Without a renewal function there is no copy, and a function registered while the request is
    // in flight comes too late for it.
    if (bearer && AppState<BearerRenewals>().renewal) again = request;
    for (std::size_t name = 0; name + 1 < header.size(); name += 2) request.SetHeader(header[name], header[name + 1]);
    // `progress` is passed as a copy here, because a second try may still need it.
    WebRequest reply{co_await Service<HttpClient>().Send(std::move(request), progress)};
    if (!again || reply.result != HttpResult::ProtocolError || reply.status != kUnauthorized) co_return reply;

    // Tokens that have expired are renewed by whoever owns them, and the request is asked once more.
    const BearerRenewal renewal = AppState<BearerRenewals>().renewal;
    if (!renewal) co_return reply;
    // "Bearer abc" is passed on as "abc". When no new token comes back, the caller gets the first
    // reply with its 401.
    const std::optional<std::string> fresh = co_await renewal(header[*bearer].substr(kBearer.size()));
    if (!fresh || fresh->empty()) co_return reply;
    header[*bearer] = std::string(kBearer) + *fresh;
    for (std::size_t name = 0; name + 1 < header.size(); name += 2) again->SetHeader(header[name], header[name + 1]);
    // Returned whatever its status is, so a second 401 leads to no further renewal.
    co_return WebRequest{co_await Service<HttpClient>().Send(std::move(*again), std::move(progress))};
}

}  // namespace Requests
}  // namespace Tessaro::Web
