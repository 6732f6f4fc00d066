/*
 * Binds the catalogue's records to their JSON keys, and turns its model formats into wire names
 * and back by way of the format list of a user's avatars.
 */
#include "backend/assets/asset_records.h"

namespace Vorn::AssetsSDK {

void Text::Describe(Type<Text>& type) {
    type.Field("eng", &Text::eng).Field("rus", &Text::rus);
}

void Properties::Describe(Type<Properties>& type) {
    using Self = Properties;
    type.Field("id", &Self::id).Field("baseAvatar", &Self::baseAvatar).JsonName("base");
    type.Field("size", &Self::size).Field("layer", &Self::layer).Field("placement", &Self::placement);
    type.Field("type", &Self::type).Field("brand", &Self::brand).Field("sex", &Self::sex).Field("age", &Self::age);
    type.Field("model", &Self::model).Field("preview_link", &Self::preview_link);
    type.Field("title", &Self::title).Field("description", &Self::description);
}

std::string VornAvatar::Format(ModelFormat format) {
    // The cast holds only while both enums keep these six formats in the same order.
    return AvatarsSDK::VornAvatar::Format(static_cast<AvatarsSDK::ModelFormat>(format));
}

std::optional<ModelFormat> VornAvatar::Format(std::string_view wireName) {
    const auto format = AvatarsSDK::VornAvatar::Format(wireName);
    // The lookup covers the longer list. Index 5 (UndressedVto) passes, while 6 gives nothing, as
    // UrlsOf has no slot for it.
    if (!format || static_cast<std::size_t>(*format) >= Formats.size()) return std::nullopt;
    return static_cast<ModelFormat>(*format);
}

}  // namespace Vorn::AssetsSDK
