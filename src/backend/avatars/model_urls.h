#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/namespaces.h"
#include "core/ordered_map.h"

namespace Vorn::AvatarsSDK {

/// URLs by file name.
using FileUrls = OrderedMap<std::string, std::string>;

/// The downloadable files of one model.
class IModelUrls {
public:
    virtual ~IModelUrls() = default;

    virtual std::string GetMainUrl() const = 0;
    /// Empty when the model has no preview.
    virtual std::string GetPreviewUrl() const = 0;
    virtual std::vector<std::string> GetFromExtensionUrls(std::string_view extension) const = 0;
    virtual std::vector<std::string> GetTextureUrls() const = 0;
    virtual std::vector<std::string> GetModelUrls() const = 0;
    virtual const FileUrls& Urls() const = 0;
};

using ModelUrlsPtr = std::shared_ptr<IModelUrls>;

/// Filters by the end of the file name, minding case and keeping the order.
namespace ModelsUrls {

inline constexpr std::array<std::string_view, 3> TexturesExtension{"jpg", "png", "ktx2"};
inline constexpr std::array<std::string_view, 8> ModelsExtension{"zip", "fbx", "glb",  "gltf",
                                                                 "bin", "dat", "json", "usdz"};

std::vector<std::string> GetUrlsWithExtensions(const FileUrls& urls, std::span<const std::string_view> extensions);
std::vector<std::string> GetUrlsWithExtension(const FileUrls& urls, std::string_view extension);
std::vector<std::string> GetTextureUrls(const FileUrls& urls);
std::vector<std::string> GetModelUrls(const FileUrls& urls);

}  // namespace ModelsUrls

/// A model whose files are all known beforehand.
class FileSet : public IModelUrls {
public:
    FileSet(std::string mainUrl, std::string previewUrl, FileUrls urls = {})
        : _urls(std::move(urls)), _mainUrl(std::move(mainUrl)), _previewUrl(std::move(previewUrl)) {}

    std::string GetMainUrl() const override { return _mainUrl; }
    std::string GetPreviewUrl() const override { return _previewUrl; }
    std::vector<std::string> GetFromExtensionUrls(std::string_view extension) const override;
    std::vector<std::string> GetTextureUrls() const override;
    std::vector<std::string> GetModelUrls() const override;
    const FileUrls& Urls() const override { return _urls; }

protected:
    FileUrls _urls;

private:
    std::string _mainUrl;
    std::string _previewUrl;
};

/// One resolved model of a user's avatar. Its files are named by the last segments of their URLs.
class AvatarData final : public FileSet {
public:
    AvatarData(const std::string& url, const std::string& preview, const std::string& parametric = {});
};

}  // namespace Vorn::AvatarsSDK
