/*
 * Gives requests and replies their header helpers, and turns a transfer that has to be polled into
 * a task that can be awaited.
 */
#include "platform/http/http_client.h"

#include "core/text.h"

namespace Mirrorling {

void HttpRequest::SetHeader(std::string name, std::string value) {
    // `name` is moved from only after this search has compared it.
    std::erase_if(headers, [&](const HttpHeader& header) { return EqualsIgnoringCase(header.name, name); });
    headers.push_back({std::move(name), std::move(value)});
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const HttpHeader& header : headers) {
        // The first match wins when a reply repeats a header.
        if (EqualsIgnoringCase(header.name, name)) return header.value;
    }
    return std::nullopt;
}

Task<HttpResponse> HttpClient::Send(HttpRequest request, HttpProgress progress) {
    const std::unique_ptr<HttpTransfer> transfer = Start(std::move(request));
    while (!transfer->IsDone()) {
        if (progress) progress(transfer->UploadProgress(), transfer->DownloadProgress());
        co_await NextFrame();
    }
    co_return transfer->TakeResponse();
}

}  // namespace Mirrorling
