#include "backend/assets/cdn_urls.h"

#include <fmt/core.h>

#include "core/url.h"

namespace Vorn::AssetsSDK {
namespace {

constexpr const char* kModel = "model.gltf";
constexpr const char* kPreview = "preview.png";
constexpr std::array kModelFiles{kModel, "model.bin"};
constexpr std::array kFitFiles{"idx.dat", "offsets.dat", "annotation.json", "support_displacements.json"};
constexpr std::array kPictureFiles{"diffuse.ktx2", "channels.ktx2", "normals.ktx2", "mask.png", kPreview};
constexpr std::array kAvatarFiles{"model_vto.glb", "model_vto_parametric.dat", kPreview};

std::string GarmentFolder(std::string_view cdn, std::string_view garmentId) {
    return fmt::format("{}/clothes/{}/", cdn, EncodeUrlComponent(garmentId).value());
}

std::string AvatarFolder(std::string_view cdn, std::string_view avatarId) {
    return fmt::format("{}/default/avatars/{}/", cdn, EncodeUrlComponent(avatarId).value());
}

std::string FittedFolder(std::string_view cdn, std::string_view garmentId, std::string_view avatarId) {
    return fmt::format("{}export/cloth/{}/", AvatarFolder(cdn, avatarId), EncodeUrlComponent(garmentId).value());
}

}  // namespace

std::vector<std::string> ModelsUrls::GetModelUrls(const FileUrls& urls) {
    return AvatarsSDK::ModelsUrls::GetUrlsWithExtensions(urls, ModelsExtension);
}

bool CanNameFolder(std::string_view id) {
    return !id.empty() && EncodeUrlComponent(id);
}

std::vector<std::string> CdnFileSet::GetModelUrls() const {
    return ModelsUrls::GetModelUrls(_urls);
}

void CdnFileSet::AddFiles(const std::string& folder, std::span<const char* const> names) {
    for (const char* name : names) _urls[name] = folder + name;
}

StaticItemUrls::StaticItemUrls(std::string_view cdn, std::string_view garmentId)
    : CdnFileSet(GarmentFolder(cdn, garmentId) + kModel, GarmentFolder(cdn, garmentId) + kPreview) {
    const std::string folder = GarmentFolder(cdn, garmentId);
    AddFiles(folder, kModelFiles);
    AddFiles(folder, kFitFiles);
    AddFiles(folder, kPictureFiles);
}

AvatarsItem::AvatarsItem(std::string_view cdn, std::string_view garmentId, std::string_view avatarId)
    : CdnFileSet(FittedFolder(cdn, garmentId, avatarId) + kModel, GarmentFolder(cdn, garmentId) + kPreview) {
    AddFiles(FittedFolder(cdn, garmentId, avatarId), kModelFiles);
    AddFiles(GarmentFolder(cdn, garmentId), kPictureFiles);
}

AvatarUrls::AvatarUrls(std::string_view cdn, std::string_view avatarId)
    : CdnFileSet(AvatarFolder(cdn, avatarId), AvatarFolder(cdn, avatarId) + kPreview) {
    AddFiles(AvatarFolder(cdn, avatarId), kAvatarFiles);
}

}  // namespace Vorn::AssetsSDK
