#include "backend/avatars/model_urls.h"

#include <algorithm>

namespace Vorn::AvatarsSDK {
namespace {

std::string FileNameOf(std::string_view url) {
    const std::string_view path = url.substr(0, url.find('?'));
    return std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace

namespace ModelsUrls {

std::vector<std::string> GetUrlsWithExtensions(const FileUrls& urls, std::span<const std::string_view> extensions) {
    std::vector<std::string> matches;
    for (const auto& [name, url] : urls) {
        const auto endsName = [&](std::string_view extension) { return name.ends_with("." + std::string(extension)); };
        if (std::ranges::any_of(extensions, endsName)) matches.push_back(url);
    }
    return matches;
}

std::vector<std::string> GetUrlsWithExtension(const FileUrls& urls, std::string_view extension) {
    return GetUrlsWithExtensions(urls, {&extension, 1});
}

std::vector<std::string> GetTextureUrls(const FileUrls& urls) {
    return GetUrlsWithExtensions(urls, TexturesExtension);
}

std::vector<std::string> GetModelUrls(const FileUrls& urls) {
    return GetUrlsWithExtensions(urls, ModelsExtension);
}

}  // namespace ModelsUrls

std::vector<std::string> FileSet::GetFromExtensionUrls(std::string_view extension) const {
    return ModelsUrls::GetUrlsWithExtension(_urls, extension);
}

std::vector<std::string> FileSet::GetTextureUrls() const {
    return ModelsUrls::GetTextureUrls(_urls);
}

std::vector<std::string> FileSet::GetModelUrls() const {
    return ModelsUrls::GetModelUrls(_urls);
}

AvatarData::AvatarData(const std::string& url, const std::string& preview, const std::string& parametric)
    : FileSet(url, preview) {
    for (const std::string& file : {url, parametric, preview}) {
        if (!file.empty() && !_urls.Contains(FileNameOf(file))) _urls[FileNameOf(file)] = file;
    }
}

}  // namespace Vorn::AvatarsSDK
