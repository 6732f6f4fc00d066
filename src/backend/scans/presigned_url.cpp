#include "backend/scans/presigned_url.h"

#include "backend/endpoint.h"
#include "core/text.h"
#include "framework/web/requests.h"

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

/// The text of the first element `name` of an XML reply, its entities undone; nothing when there is none.
std::optional<std::string> XmlElement(std::string_view xml, std::string_view name) {
    const std::string lower = ToLower(xml);
    const std::string open = "<" + ToLower(name) + ">";
    const size_t start = lower.find(open);
    if (start == std::string::npos) return std::nullopt;
    const size_t end = lower.find("</" + ToLower(name) + ">", start + open.size());
    if (end == std::string::npos) return std::nullopt;
    std::string text(xml.substr(start + open.size(), end - start - open.size()));
    constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&quot;", "\""}, {"&#34;", "\""}, {"&#x22;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}};
    for (const auto& [entity, character] : kEntities) text = ReplaceAll(text, entity, character);
    return ReplaceAll(text, "&amp;", "&");
}

/// An ETag without its quotes. One that is empty, or only quotes, names no object and counts as none.
std::optional<std::string> Unquoted(const std::optional<std::string>& etag) {
    if (!etag) return std::nullopt;
    std::string unquoted = ReplaceAll(Trim(*etag), "\"", "");
    if (unquoted.empty()) return std::nullopt;
    return unquoted;
}

/// The stored object's ETag as a store's reply to a form gives it: in a header, or else in the XML that it sends
/// when the form asks for 201.
std::optional<std::string> EtagOf(const WebRequest& reply) {
    std::optional<std::string> etag = reply.Header("ETag");
    if (!etag) etag = XmlElement(reply.Text(), "ETag");
    return Unquoted(etag);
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
    if (!Requests::Success(request)) co_return std::nullopt;
    co_return Unquoted(request.Header("ETag"));
}

Task<std::optional<PresignedUrl::EmptyResponse>> PresignedUrl::UploadFile(PresignedUrl presignedUrl,
                                                                          std::string fileName, Bytes fileData) {
    if (presignedUrl.url.empty()) co_return std::nullopt;
    std::vector<MultipartSection> form = FormOf(presignedUrl.params);
    form.push_back(
        {.name = "file", .data = std::move(fileData), .fileName = fileName, .contentType = MediaTypeOf(fileName)});

    const WebRequest request = co_await FinishOrFail(Requests::Post(presignedUrl.url, form, {}));
    if (!Requests::Success(request)) co_return std::nullopt;
    co_return EmptyResponse{.etag = EtagOf(request)};
}

}  // namespace Vorn::ScanSDK
