#include "framework/config/web_configuration_reader.h"

#include <fmt/core.h>

#include <stdexcept>

#include "core/files.h"
#include "core/json.h"
#include "core/log.h"
#include "core/settings.h"
#include "framework/config/static_text.h"
#include "framework/web/requests.h"

namespace Tessaro::Patterns::DataAssets {
namespace {

constexpr std::string_view kFileScheme = "file://";

std::string PlaceholderValue(std::string_view placeholder) {
    const std::size_t dot = placeholder.rfind('.');
    if (dot == placeholder.npos) throw std::invalid_argument(fmt::format("{{{}}} names no type", placeholder));
    return StaticText::Find(placeholder.substr(0, dot), placeholder.substr(dot + 1)).value_or("null");
}

std::string FillPlaceholders(std::string_view text) {
    std::string filled;
    while (true) {
        const std::size_t open = text.find('{');
        const std::size_t close = text.find('}', open);
        if (close == text.npos) return filled.append(text);
        const std::string_view placeholder = text.substr(open + 1, close - open - 1);
        filled.append(text.substr(0, open)).append(placeholder.empty() ? "{}" : PlaceholderValue(placeholder));
        text.remove_prefix(close + 1);
    }
}

}  // namespace

MIRRORLING_REGISTER(WebConfigurationReader);

void WebConfigurationReader::Describe(Type<WebConfigurationReader>& type) {
    type.Field("urlToHost", &WebConfigurationReader::urlToHost);
}

std::string WebConfigurationReader::GetUrl(std::string_view host, std::string_view fileName) {
    const bool hasScheme = host.starts_with("http://") || host.starts_with("https://") || host.starts_with(kFileScheme);
    return fmt::format("{}{}/{}.json", hasScheme ? "" : "http://", FillPlaceholders(host), fileName);
}

Task<> WebConfigurationReader::ReadConfigFile(Ref<DataAsset> configuration) {
    const std::string url = GetUrl(urlToHost, configuration->Name());
    // The HTTP client never opens local files, because most of its URLs come from outside. This one comes from content,
    // which may be downloaded, so it reads only among the app's own files.
    if (url.starts_with(kFileScheme)) {
        const std::string path = url.substr(kFileScheme.size());
        if (!Folders::Current().Holds(path)) {
            Log::Error("A configuration outside the app's own files is never read");
        } else if (FileExists(path)) {
            Json::Overwrite(*configuration, ReadText(path));
        }
        co_return;
    }
    const WebRequest request = co_await Requests::Get(url);
    if (Requests::Success(request)) Json::Overwrite(*configuration, request.Text());
}

}  // namespace Tessaro::Patterns::DataAssets
