#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/http/http_client.h"

namespace Mirrorling {

/// One request as a libcurl handle. It is built on the main thread and then belongs to the client's thread until
/// `done` is set; only the atomic members are shared meanwhile.
class CurlTransfer {
public:
    /// Throws `std::invalid_argument` for a malformed URL or header.
    CurlTransfer(HttpRequest request, const std::string& caFile);

    CURL* Handle() const { return _handle.get(); }
    void Finish(CURLcode code);

    HttpResponse response;
    std::atomic<bool> done = false;
    std::atomic<bool> abandoned = false;
    std::atomic<float> uploadProgress = 0;
    std::atomic<float> downloadProgress = 0;

private:
    template <class T>
    void Set(CURLoption option, T value);
    void SetUrl();
    void SetHeaders();
    void SetBody();
    void SetTrust(const std::string& caFile);

    static size_t OnHeader(char* data, size_t, size_t size, void* transfer) noexcept;
    static size_t OnBody(char* data, size_t, size_t size, void* transfer) noexcept;
    static int OnProgress(void* transfer, curl_off_t toDownload, curl_off_t downloaded, curl_off_t toUpload,
                          curl_off_t uploaded) noexcept;

    HttpRequest _request;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _handle{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace Mirrorling
