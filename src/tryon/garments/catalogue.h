#pragma once

#include "tryon/garment_events.h"

namespace Vorn::VTO {

/// The types of the records that the try-on makes itself: wearing nothing, and a garment built into the app.
inline constexpr std::string_view kEmptyType = "empty";
inline constexpr std::string_view kEmbeddedType = "embedded";

/// The id of the built-in garment of a placement.
std::string EmbeddedId(std::size_t placement);

/// Minds case.
std::optional<AssetsSDK::Placement> ParsePlacement(std::string_view name);
std::string_view PlacementName(std::size_t placement);

/// Null when the catalogue has no such garment.
AssetsSDK::ModelUrlsPtr UrlsOf(AssetsServer& server, const std::string& garmentId);
/// Empty when the garment has no such file.
std::string FileUrlOf(AssetsServer& server, const std::string& garmentId, const std::string& file);

}  // namespace Vorn::VTO
