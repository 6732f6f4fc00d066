/*
 * Registers the device over HTTP and polls for messages. `RequestPermission` starts the `Poll`
 * loop, which gets the token through `GetToken`, registering if there is none, and passes it to
 * `FetchMessages`; that raises `onMessage` for the messages in the reply. `_token` ties them
 * together: while it is empty, the next round registers again.
 */
#include "platform/push/http/http_push_client.h"

#include "core/app_run.h"
#include "core/json.h"
#include "core/log.h"
#include "platform/http/http_client.h"
#include "platform/preferences/preferences.h"

namespace Mirrorling {
namespace {

constexpr const char* kTokenPreference = "Push.Token";
constexpr double kPollSeconds = 3;
constexpr int kUnauthorized = 401;

/// Null for a failed request or a reply that is no JSON: the next poll tries again.
Value ReadReply(const HttpResponse& response) {
    try {
        return response.Succeeded() ? Json::Parse(response.Text()) : Value();
    } catch (const DataError&) {
        return {};
    }
}

PushMessage ReadMessage(const Value& written) {
    PushMessage message{.title = written["notification"]["title"].TextOr(),
                        .body = written["notification"]["body"].TextOr()};
    if (const Value& data = written["data"]; data.IsMap()) {
        message.data.emplace();
        for (const std::string& key : data.Keys()) (*message.data)[key] = data[key].TextOr();
    }
    return message;
}

}  // namespace

Task<> HttpPushClient::RequestPermission() {
    // A second call while the loop runs starts no other one.
    if (!_url.empty() && !_polling.IsRunning()) _polling = Poll();
    return {};
}

Task<std::string> HttpPushClient::GetToken() {
    if (_token.empty() && !_url.empty()) {
        // Callers that arrive during a registration wait for the same one.
        if (!_registration.IsRunning()) _registration = Register();
        co_await _registration;
    }
    co_return _token;
}

Task<> HttpPushClient::Register() {
    HttpRequest request{.method = "POST", .url = _url + "/register", .headers = {{"Content-Type", "application/json"}}};
    // Sends the token stored by an earlier registration along, or an empty text if there is none.
    request.SetBody(Json::Write(Value::Map({{"token", Preferences::Current().GetString(kTokenPreference)}})));
    const std::string token = ReadReply(co_await Service<HttpClient>().Send(std::move(request)))["token"].TextOr();
    // The token later goes into a header line, which a line break would split.
    if (token.empty() || token.find_first_of("\r\n") != std::string::npos) co_return;
    _token = token;
    Preferences::Current().SetString(kTokenPreference, token);
    onToken(token);
}

Task<> HttpPushClient::Poll() {
    co_await NextFrame();
    while (true) {
        try {
            if (const std::string token = co_await GetToken(); !token.empty()) co_await FetchMessages(token);
        } catch (const std::exception&) {
            Log::Exception();
        }
        co_await Delay(kPollSeconds);
    }
}

Task<> HttpPushClient::FetchMessages(std::string token) {
    const HttpResponse response = co_await Service<HttpClient>().Send(
        {.url = _url + "/messages", .headers = {{"Authorization", "Bearer " + token}}});
    // A refused token is dropped here, so the next poll registers again and sends the stored one.
    if (response.status == kUnauthorized) _token.clear();
    const Value reply = ReadReply(response);
    for (const Value& message : reply["messages"].Items()) Log::Guard([&] { onMessage(ReadMessage(message)); });
}

}  // namespace Mirrorling
