#include "backend/scans/presigned_url.h"

#include "backend/endpoint.h"
#include "core/text.h"
#include "framework/web/requests.h"
#include "framework/web/tes_json.h"

namespace Vorn::ScanSDK {
namespace {

constexpr std::string_view kKeyField = "key";

/// The media type of the file section. A form's own type, "form-data", is none.
std::string MediaTypeOf(std::string_view fileName) {
    return ToLower(fileName).ends_with(".zip") ? "application/zip" : "application/octet-stream";
}

std::vector<MultipartSection> FormOf(const PresignedUrl::Params& params) {
    std::vector<MultipartSection> form;
    for (const auto& [name, text] : params) {
        if (!text.empty()) form.push_back(MultipartSection::Text(name, text));
    }
    return form;
}

}  // namespace

void PresignedUrl::Describe(Type<PresignedUrl>& type) {
    type.Field("url", &PresignedUrl::url).Field("params", &PresignedUrl::params).JsonName("params");
}

std::string PresignedUrl::Key() const {
    for (const auto& [name, text] : params) {
        if (EqualsIgnoringCase(name, kKeyField)) return text;
    }
    return {};
}

Task<std::optional<std::string>> PresignedUrl::UploadFile(PresignedUrl presignedUrl, Bytes fileData,
                                                          HttpProgress onProgress) {
    if (presignedUrl.url.empty()) co_return std::nullopt;
    const WebRequest request =
        co_await FinishOrFail(Requests::Put(presignedUrl.url, std::move(fileData), {}, std::move(onProgress)));
    const std::optional<std::string> etag = request.Header("ETag");
    if (!Requests::Success(request) || !etag) co_return std::nullopt;
    co_return ReplaceAll(*etag, "\"", "");
}

Task<std::optional<PresignedUrl::EmptyResponse>> PresignedUrl::UploadFile(PresignedUrl presignedUrl,
                                                                          std::string fileName, Bytes fileData) {
    if (presignedUrl.url.empty()) co_return std::nullopt;
    std::vector<MultipartSection> form = FormOf(presignedUrl.params);
    form.push_back(
        {.name = "file", .data = std::move(fileData), .fileName = fileName, .contentType = MediaTypeOf(fileName)});

    const WebRequest request = co_await FinishOrFail(Requests::Post(presignedUrl.url, form, {}));
    if (!Requests::Success(request)) co_return std::nullopt;
    co_return request.body.empty() ? EmptyResponse() : TesJson::Read<EmptyResponse>(request.Text());
}

}  // namespace Vorn::ScanSDK
