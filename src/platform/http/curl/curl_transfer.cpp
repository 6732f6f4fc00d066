#include "platform/http/curl/curl_transfer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "core/text.h"

namespace Mirrorling {
namespace {

constexpr long kMaxRedirects = 16;
constexpr long kConnectSeconds = 30;
constexpr long kStallSeconds = 60;
constexpr long kBufferBytes = 512 * 1024;
constexpr int kFirstErrorStatus = 400;
/// A reply's announced length is believed up to here when memory is set aside for it.
constexpr curl_off_t kMaxReservedBytes = 512 * 1024 * 1024;

bool IsHeaderName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isgraph(c) && c != ':'; });
}

bool IsHeaderValue(std::string_view value) {
    return std::ranges::none_of(value, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

/// The hosts that the environment keeps from its proxy, and this machine itself.
std::string HostsWithoutProxy() {
    const char* listed = std::getenv("no_proxy") ? std::getenv("no_proxy") : std::getenv("NO_PROXY");
    const std::string hosts = listed ? listed : "";
    return hosts == "*" ? hosts : "localhost,127.0.0.1,::1," + hosts;
}

/// Asks for huge pages too: faulting a large reply in page by page would slow the transfer down.
void Reserve(Bytes& body, std::size_t size) {
    constexpr std::size_t kHugePage = 2 * 1024 * 1024;
    body.reserve(size);
    void* start = body.data();
    if (std::align(kHugePage, kHugePage, start, size)) madvise(start, size - size % kHugePage, MADV_HUGEPAGE);
}

/// Whether sending the request twice does what sending it once does.
bool IsIdempotent(std::string_view method) {
    constexpr std::string_view kIdempotent[] = {"GET", "HEAD", "PUT", "DELETE", "OPTIONS", "TRACE"};
    return std::ranges::find(kIdempotent, method) != std::end(kIdempotent);
}

float Fraction(curl_off_t part, curl_off_t whole) {
    return whole > 0 ? std::min(1.0f, static_cast<float>(part) / static_cast<float>(whole)) : 0;
}

}  // namespace

template <class T>
void CurlTransfer::Set(CURLoption option, T value) {
    if (const CURLcode code = curl_easy_setopt(Handle(), option, value); code != CURLE_OK) {
        throw std::runtime_error(std::string("Can't set up a request: ") + curl_easy_strerror(code));
    }
}

CurlTransfer::CurlTransfer(HttpRequest request, const std::string& caFile) : _request(std::move(request)) {
    SetUrl();
    SetHeaders();
    SetBody();
    SetTrust(caFile);

    Set(CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // don't wait for a name look-up that hangs
    Set(CURLOPT_BUFFERSIZE, kBufferBytes);
    Set(CURLOPT_UPLOAD_BUFFERSIZE, kBufferBytes);

    Set(CURLOPT_HEADERFUNCTION, OnHeader);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, OnBody);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_XFERINFOFUNCTION, OnProgress);
    Set(CURLOPT_XFERINFODATA, this);
    Set(CURLOPT_NOPROGRESS, 0L);

    // What a base URL looks like when its host is not set. libcurl would take the path's first segment for the host.
    if (_request.url.compare(_request.url.find("//"), 3, "///") == 0) Finish(CURLE_COULDNT_RESOLVE_HOST);
}

void CurlTransfer::SetUrl() {
    const std::string& url = _request.url;
    const bool secure = EqualsIgnoringCase(url.substr(0, 8), "https://");
    if (!secure && !EqualsIgnoringCase(url.substr(0, 7), "http://")) {
        throw std::invalid_argument("A request's URL must begin with http:// or https://");
    }
    if (std::ranges::any_of(url, [](unsigned char c) { return std::iscntrl(c); })) {
        throw std::invalid_argument("A request's URL holds a control character");
    }
    Set(CURLOPT_URL, ReplaceAll(url, " ", "%20").c_str());
    Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    Set(CURLOPT_UNRESTRICTED_AUTH, 0L);  // "Authorization" is dropped when the host, the port or the scheme changes
}

void CurlTransfer::SetHeaders() {
    const auto append = [this](const std::string& line) {
        curl_slist* list = curl_slist_append(_headers.get(), line.c_str());
        if (!list) throw std::bad_alloc();
        if (!_headers) _headers.reset(list);
    };
    for (const auto& [name, value] : _request.headers) {
        if (!IsHeaderName(name)) throw std::invalid_argument("A header's name is malformed");
        if (!IsHeaderValue(value)) throw std::invalid_argument("The header " + name + " holds a line break");
        append(value.empty() ? name + ";" : name + ": " + value);
    }
    // A name without a value keeps libcurl from adding that header by itself.
    const auto isType = [](const HttpHeader& header) { return EqualsIgnoringCase(header.name, "Content-Type"); };
    if (std::ranges::none_of(_request.headers, isType)) append("Content-Type:");
    append("Expect:");
    Set(CURLOPT_HTTPHEADER, _headers.get());
}

void CurlTransfer::SetBody() {
    const std::string& method = _request.method;
    if (method != "GET" && method != "POST") Set(CURLOPT_CUSTOMREQUEST, method.c_str());
    // libcurl sends a request once more, on a new connection, when a kept-alive one turns out closed before any reply.
    // The server may have acted on it all the same, so a request that must not be repeated never takes a kept one.
    if (!IsIdempotent(method)) Set(CURLOPT_FRESH_CONNECT, 1L);
    if (method != "POST" && method != "PUT") return;
    const Bytes& body = _request.body;
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    Set(CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
    // Without this a redirected PUT would go on with no body and store an empty file.
    if (method == "PUT") Set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
}

void CurlTransfer::SetTrust(const std::string& caFile) {
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    // The system's certificate folder stays trusted beside the file.
    if (!caFile.empty()) Set(CURLOPT_CAINFO, caFile.c_str());
}

void CurlTransfer::Finish(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        response.result = HttpResult::ConnectionError;
        response.error = curl_easy_strerror(code);
    } else if (status >= kFirstErrorStatus) {
        response.result = HttpResult::ProtocolError;
        response.error = "HTTP status " + std::to_string(status);
    } else {
        response.result = HttpResult::Success;
    }
    _request.body = Bytes();
    done = true;
}

size_t CurlTransfer::OnHeader(char* data, size_t, size_t size, void* transfer) noexcept {
    std::vector<HttpHeader>& headers = static_cast<CurlTransfer*>(transfer)->response.headers;
    const std::string_view line(data, size);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // those of a redirect
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.push_back({std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1)))});
    }
    return size;
}

size_t CurlTransfer::OnBody(char* data, size_t, size_t size, void* transfer) noexcept {
    auto& self = *static_cast<CurlTransfer*>(transfer);
    if (!self._request.keepReplyBody) return size;
    Bytes& body = self.response.body;
    try {
        if (body.empty()) {
            curl_off_t announced = 0;
            curl_easy_getinfo(self.Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            Reserve(body, std::clamp<curl_off_t>(announced, 0, kMaxReservedBytes));
        }
        const auto* bytes = reinterpret_cast<const Bytes::value_type*>(data);
        body.insert(body.end(), bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        return CURL_WRITEFUNC_ERROR;
    }
    return size;
}

int CurlTransfer::OnProgress(void* transfer, curl_off_t toDownload, curl_off_t downloaded, curl_off_t toUpload,
                             curl_off_t uploaded) noexcept {
    auto& self = *static_cast<CurlTransfer*>(transfer);
    self.downloadProgress = Fraction(downloaded, toDownload);
    self.uploadProgress = Fraction(uploaded, toUpload);
    return 0;
}

}  // namespace Mirrorling
