/*
 * Holds the links given at start and raises them one by one once receiving starts, with short ones
 * first exchanged for the link they lead to. Resolving and shortening both go through Ask, which
 * sends one request and picks one text out of the JSON reply. Its exceptions reach the caller of
 * CreateShortLink, whereas Deliver logs them and carries on.
 */
#include "platform/links/http/http_dynamic_links.h"

#include <utility>

#include "core/absolute_url.h"
#include "core/app_run.h"
#include "core/json.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/http/http_client.h"

namespace Mirrorling {
namespace {

bool IsShortLink(std::string_view link) {
    const std::optional<AbsoluteUrl> url = AbsoluteUrl::Parse(link);
    // Host names ignore case, so they are compared that way. A link that does not parse, or one
    // with plain http, counts as an ordinary link and is raised unchanged.
    return url && url->scheme == "https" && EqualsIgnoringCase(url->host, Settings::Current().Text("links.host"));
}

/// The text under `key` in the service's reply. `purpose` words a failure.
Task<std::string> Ask(HttpRequest request, std::string key, std::string purpose) {
    request.SetHeader("Accept", "application/json");
    const HttpResponse response = co_await Service<HttpClient>().Send(std::move(request));
    if (!response.Succeeded()) throw std::runtime_error(fmt::format("Cannot {}: {}", purpose, response.error));

    const std::string answer = Json::Parse(response.Text(), "The short-link service's reply")[key].TextOr();
    if (answer.empty()) throw std::runtime_error(fmt::format("Cannot {}: the reply holds no link", purpose));
    co_return answer;
}

}  // namespace

void HttpDynamicLinks::StartReceiving() {
    // The exchange leaves the list empty, so a second call does not raise the same links again.
    Deliver(std::exchange(_waiting, {}));
}

Task<> HttpDynamicLinks::Deliver(std::vector<std::string> links) {
    co_await NextFrame();
    for (std::string& link : links) {
        // Inside the loop, so a link that cannot be resolved, or a listener that throws, does not
        // hold back the links after it.
        try {
            if (IsShortLink(link)) link = co_await Ask({.url = link}, "link", "open the short link");
            onLinkReceived(link);
        } catch (const std::exception&) {
            Log::Exception();
        }
    }
}

Task<std::string> HttpDynamicLinks::CreateShortLink(ShortLinkRequest request) {
    HttpRequest post{.method = "POST", .url = Settings::Current().Text("links.url")};
    if (post.url.empty()) co_return request.link;

    post.SetHeader("Content-Type", "application/json");
    post.SetBody(Json::Write(Value::Map({
        {"link", request.link},
        {"domainUriPrefix", request.domainUriPrefix},
        {"ios", Value::Map({{"bundleId", request.iosBundleId}, {"appStoreId", request.appStoreId}})},
        {"android", Value::Map({{"packageName", request.androidPackageName}})},
        {"suffix", "SHORT"},
    })));
    co_return co_await Ask(std::move(post), "shortLink", "make a short link");
}

}  // namespace Mirrorling
