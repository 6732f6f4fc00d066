#include "backend/scans/presigned_url.h"

#include "core/text.h"
#include "framework/web/requests.h"
#include "framework/web/tes_json.h"

namespace Vorn::ScanSDK {
namespace {

std::vector<MultipartSection> FormOf(const PresignedUrl::Params& params) {
    const Value texts = Coding<PresignedUrl::Params>::Write(params);
    std::vector<MultipartSection> form;
    for (const FieldInfo* field : TypeOf<PresignedUrl::Params>().AllFields()) {
        const std::string& text = texts[field->name].AsText();
        const std::string serverName = JsonPropertiesAttribute::TryGetAttributeName(*field);
        if (!text.empty()) form.push_back(MultipartSection::Text(serverName.empty() ? field->name : serverName, text));
    }
    return form;
}

}  // namespace

void PresignedUrl::Params::Describe(Type<Params>& type) {
    type.Field("key", &Params::key);
    type.Field("xAmzAlgorithm", &Params::xAmzAlgorithm).JsonName("x-amz-algorithm");
    type.Field("xAmzCredential", &Params::xAmzCredential).JsonName("x-amz-credential");
    type.Field("xAmzDate", &Params::xAmzDate).JsonName("x-amz-date");
    type.Field("policy", &Params::policy);
    type.Field("xAmzSignature", &Params::xAmzSignature).JsonName("x-amz-signature");
}

void PresignedUrl::Describe(Type<PresignedUrl>& type) {
    type.Field("url", &PresignedUrl::url).Field("params", &PresignedUrl::params).JsonName("params");
}

Task<std::optional<std::string>> PresignedUrl::UploadFile(PresignedUrl presignedUrl, Bytes fileData,
                                                          HttpProgress onProgress) {
    if (presignedUrl.url.empty()) co_return std::nullopt;
    const WebRequest request = co_await Requests::Put(presignedUrl.url, std::move(fileData), {}, std::move(onProgress));
    const std::optional<std::string> etag = request.Header("ETag");
    if (!Requests::Success(request) || !etag) co_return std::nullopt;
    co_return ReplaceAll(*etag, "\"", "");
}

Task<std::optional<PresignedUrl::EmptyResponse>> PresignedUrl::UploadFile(PresignedUrl presignedUrl,
                                                                          std::string fileName, Bytes fileData) {
    if (presignedUrl.url.empty()) co_return std::nullopt;
    std::vector<MultipartSection> form = FormOf(presignedUrl.params);
    form.push_back({.name = "file", .data = std::move(fileData), .fileName = fileName, .contentType = "form-data"});

    const WebRequest request = co_await Requests::Post(presignedUrl.url, form, {});
    if (!Requests::Success(request)) co_return std::nullopt;
    co_return request.body.empty() ? EmptyResponse() : TesJson::Read<EmptyResponse>(request.Text());
}

}  // namespace Vorn::ScanSDK
