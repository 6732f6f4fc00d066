/*
 * Converts between placements and their names, and looks up a garment's files in the server's item
 * table.
 */
#include "tryon/garments/catalogue.h"

#include <algorithm>

namespace Vorn::VTO {
namespace {

// The order must follow the values of the Placement enum, because a position here is cast to it:
// "torso" is 1.
constexpr std::array<std::string_view, 6> kPlacementNames{"all", "torso", "legs", "head", "look", "feet"};

}  // namespace

std::string EmbeddedId(std::size_t placement) {
    // Placement 1 gives "default_1", which can't collide with a plain number as id.
    return "default_" + std::to_string(placement);
}

std::optional<AssetsSDK::Placement> ParsePlacement(std::string_view name) {
    const auto found = std::ranges::find(kPlacementNames, name);
    if (found == kPlacementNames.end()) return std::nullopt;
    return static_cast<AssetsSDK::Placement>(found - kPlacementNames.begin());
}

std::string_view PlacementName(std::size_t placement) {
    // Throws std::out_of_range from 6 on.
    return kPlacementNames.at(placement);
}

AssetsSDK::ModelUrlsPtr UrlsOf(AssetsServer& server, const std::string& garmentId) {
    const auto* item = server.Assets().Items().Find(garmentId);
    // An id that is present with a null item counts as not found.
    return item && *item ? (*item)->Urls : nullptr;
}

std::string FileUrlOf(AssetsServer& server, const std::string& garmentId, const std::string& file) {
    const AssetsSDK::ModelUrlsPtr urls = UrlsOf(server, garmentId);
    const std::string* url = urls ? urls->Urls().Find(file) : nullptr;
    return url ? *url : "";
}

}  // namespace Vorn::VTO
