#pragma once

#include <array>
#include <memory>
#include <optional>

#include "backend/avatars/avatar_records.h"
#include "backend/avatars/model_format.h"
#include "backend/avatars/model_urls.h"

namespace Vorn::AvatarsSDK {

/// The enumerator's own name, for objects and cache folders; not the wire name.
inline std::string_view FormatName(ModelFormat format) {
    constexpr std::array<std::string_view, 12> kNames{"Dae",          "Fbx",          "Glb",          "Vto",
                                                      "UndressedGlb", "UndressedVto", "Usdz",         "CC3Zip",
                                                      "CC3Fbx",       "CC3Glb",       "MetaHumanZip", "GlbExport"};
    return kNames.at(static_cast<std::size_t>(format));
}

/// One avatar of a user, as cached.
struct VornAvatar {
    /// The wire names, in the order of `ModelFormat`.
    static constexpr std::array<std::string_view, 12> Formats{
        "dae",
        "fbx",
        "glb",
        "vto",
        "T_undressed",
        "vto_undressed",
        "usdz",
        "cc_zip",
        "fbx_body_with_face_blendshapes",
        "glb_body_without_face_blendshapes",
        "metahuman_zip",
        "glb_export",
    };

    static std::string Format(ModelFormat format);
    /// Minds case. Nothing for a name that no format has.
    static std::optional<ModelFormat> Format(std::string_view wireName);

    explicit VornAvatar(ScanMetaData scan) : Scan(std::make_shared<ScanMetaData>(std::move(scan))) {}

    /// Null until the format has been resolved.
    ModelUrlsPtr& UrlsOf(ModelFormat format) { return Urls.at(static_cast<std::size_t>(format)); }
    /// Whether it belongs to another user, and came by a link.
    bool IsShared() const;

    /// Never null.
    std::shared_ptr<ScanMetaData> Scan;
    std::array<ModelUrlsPtr, Formats.size()> Urls;
};

/// One account's cached avatars.
struct VornUser {
    /// On the app's clock; absent until the list has been fetched.
    std::optional<float> timeOfLastSuccesseIdRequest;
    OrderedMap<std::string, std::shared_ptr<VornAvatar>> Avatars;
};

}  // namespace Vorn::AvatarsSDK
