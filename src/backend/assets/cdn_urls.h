#pragma once

#include "backend/assets/asset_records.h"

/// The layout of the content delivery network. `cdn` is its base URL, without a trailing slash. The constructors throw
/// for an id that can't name a folder.
namespace Vorn::AssetsSDK {

namespace ModelsUrls {

using AvatarsSDK::ModelsUrls::GetTextureUrls;
using AvatarsSDK::ModelsUrls::GetUrlsWithExtension;
using AvatarsSDK::ModelsUrls::TexturesExtension;

/// Those of a user's avatars, without "usdz".
inline constexpr auto ModelsExtension = std::span(AvatarsSDK::ModelsUrls::ModelsExtension).first<7>();

std::vector<std::string> GetModelUrls(const FileUrls& urls);

}  // namespace ModelsUrls

bool CanNameFolder(std::string_view id);

class CdnFileSet : public AvatarsSDK::FileSet {
public:
    using FileSet::FileSet;

    std::vector<std::string> GetModelUrls() const override;

protected:
    void AddFiles(const std::string& folder, std::span<const char* const> names);
};

/// A garment of the catalogue.
class StaticItemUrls final : public CdnFileSet {
public:
    StaticItemUrls(std::string_view cdn, std::string_view garmentId);
};

/// A garment as fitted to one of the catalogue's avatars: a model of its own, with the garment's textures.
class AvatarsItem final : public CdnFileSet {
public:
    AvatarsItem(std::string_view cdn, std::string_view garmentId, std::string_view avatarId);
};

/// One of the catalogue's avatars. Its main URL is its folder.
class AvatarUrls final : public CdnFileSet {
public:
    AvatarUrls(std::string_view cdn, std::string_view avatarId);
};

}  // namespace Vorn::AssetsSDK
