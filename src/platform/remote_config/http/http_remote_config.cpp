/*
 * Fetches a JSON map over HTTP into `_fetched`, where it waits until `Activate` makes it the one
 * that is read.
 */
#include "platform/remote_config/http/http_remote_config.h"

#include "core/app_run.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/settings.h"
#include "platform/http/http_client.h"

namespace Mirrorling {

Task<> HttpRemoteConfig::Fetch(double cacheSeconds) {
    HttpRequest request;
    request.url = Settings::Current().Text("remoteConfig.url");
    if (request.url.empty() || (_fetchedAt && Clock::Now() - *_fetchedAt < cacheSeconds)) co_return;

    const HttpResponse response = co_await Service<HttpClient>().Send(std::move(request));
    if (!response.Succeeded()) throw std::runtime_error("Cannot fetch the remote configuration: " + response.error);
    Value values = Json::Parse(response.Text(), "The remote configuration");
    if (!values.IsMap()) values.Refuse("expected an object of texts");
    // Both are set only after the reply has passed the checks above, so a failure keeps the old
    // values and their age.
    _fetched = std::move(values);
    _fetchedAt = Clock::Now();
}

}  // namespace Mirrorling
