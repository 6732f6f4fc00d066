#pragma once

#include "backend/avatars/vorn_avatar.h"

namespace Vorn::AssetsSDK {

using AvatarsSDK::FileUrls;
using AvatarsSDK::GltfUrls;
using AvatarsSDK::IModelUrls;
using AvatarsSDK::ModelUrlsPtr;

/// The formats that the catalogue's own avatars come in: the first six of a user's avatars.
enum class ModelFormat { Dae, Fbx, Glb, Vto, UndressedGlb, UndressedVto };

/// Where on the body a garment goes. Records hold these names as text.
enum class Placement { all, torso, legs, head, look, feet };

struct Text {
    static void Describe(Type<Text>& type);

    std::string eng;
    std::string rus;
};

/// One garment of the catalogue.
struct Properties {
    static void Describe(Type<Properties>& type);

    std::string id;
    std::string baseAvatar;
    std::string size;
    int layer = 0;
    std::string placement;
    std::string type;  ///< Local entries are "empty" or "embedded".
    std::string brand;
    std::string sex;
    std::string age;
    std::string model;
    std::string preview_link;
    Text title;
    Text description;
};

struct StaticItem {
    std::shared_ptr<AssetsSDK::Properties> Properties;
    ModelUrlsPtr Urls;
};

/// One of the catalogue's own avatars.
struct VornAvatar {
    static constexpr auto Formats = std::span(AvatarsSDK::VornAvatar::Formats).first<6>();

    static std::string Format(ModelFormat format);
    /// Minds case. Nothing for a name that no format has.
    static std::optional<ModelFormat> Format(std::string_view wireName);

    /// Null until the format has been resolved.
    ModelUrlsPtr& UrlsOf(ModelFormat format) { return Urls.at(static_cast<std::size_t>(format)); }

    std::array<ModelUrlsPtr, Formats.size()> Urls;
    /// The garments that have been fitted to it, by id.
    OrderedMap<std::string, ModelUrlsPtr> Items;
};

}  // namespace Vorn::AssetsSDK
