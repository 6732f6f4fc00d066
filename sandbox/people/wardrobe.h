#pragma once

#include "clothing.h"

namespace People {

/// A body placement of the catalogue, with the mask layer of its garments. An outfit is never worn with bottoms, so
/// the two share a layer.
struct Placement {
    const char* name;
    int layer;

    bool operator==(const Placement&) const = default;
};

inline constexpr Placement Outfits = {"all", 0};
inline constexpr Placement Tops = {"torso", 1};
inline constexpr Placement Bottoms = {"legs", 0};
inline constexpr Placement Eyewear = {"head", 2};

struct GarmentRecipe {
    std::string id;
    Placement placement;
    std::string englishTitle;
    std::string russianTitle;
    Clothing clothing;
};

/// The garment catalogue, in the order in which it is listed.
const std::vector<GarmentRecipe>& Wardrobe();

/// The outfit that ships in the app.
const GarmentRecipe& BuiltInOutfit();

}  // namespace People
