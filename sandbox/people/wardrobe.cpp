/*
 * Holds the garment catalogue and, apart from it, the built-in outfit, as tables built on first
 * use. Several entries share one source suit and differ in cut or fabric, so a change to how a
 * suit is cut can affect more than one garment. Both functions return references to static objects
 * that stay at the same address until the program ends, which suits `Tailor`, since it keeps a
 * reference to its recipe.
 */
#include "wardrobe.h"

namespace People {

const std::vector<GarmentRecipe>& Wardrobe() {
    using enum Cut;
    using enum Fabric::Pattern;
    // The order here is the listing order. Placements must be the named constants: their
    // comparison looks at the address of the name, not its text. `Tops` and `Bottoms` are
    // placements, while `Top` and `Bottom` choose the cut. Members left out at the end of a
    // clothing entry take their defaults.
    static const std::vector<GarmentRecipe> garments = {
        {"business-suit", Outfits, "Business suit", "Деловой костюм", {"male_elegantsuit01"}},
        {"summer-dress", Outfits, "Summer dress", "Летнее платье", {"F_Dress_02", Whole, {Plain, 0x3DBFA0}}},
        {"dungarees", Outfits, "Dungarees", "Комбинезон", {"male_worksuit01"}},
        {"evening-dress", Outfits, "Evening dress", "Вечернее платье", {"F_Dress_01", Whole, {Plain, 0xA8243C}}},
        {"field-set", Outfits, "Field jacket and jeans", "Куртка с джинсами", {"male_casualsuit05"}},

        {"coral-tee", Tops, "Coral T-shirt", "Коралловая футболка", {"male_casualsuit06", Top, {Plain, 0xF0705E}}},
        {"sailor-top", Tops, "Sailor top", "Тельняшка", {"male_casualsuit02", Top, {Stripes, 0xF1EEE8, 0x27365C}}},
        {"check-shirt",
         Tops,
         "Check shirt",
         "Рубашка в клетку",
         {"male_casualsuit03", Top, {Checks, 0x3E8E68, 0x1F2C42}}},
        {"violet-sweater", Tops, "Violet sweater", "Фиолетовый свитер", {"male_casualsuit02", Top, {Plain, 0x6C55D9}}},
        {"yellow-tee", Tops, "Yellow T-shirt", "Жёлтая футболка", {"male_casualsuit04", Top, {Plain, 0xEDB63A}}},
        {"oxford-shirt", Tops, "Oxford shirt", "Голубая рубашка", {"male_casualsuit03", Top, {Plain, 0xA9C6EA}}},

        {"blue-jeans", Bottoms, "Blue jeans", "Синие джинсы", {"male_casualsuit04", Bottom}},
        {"sand-chinos", Bottoms, "Sand chinos", "Песочные чиносы", {"male_casualsuit06", Bottom, {Dyed, 0xBBA57F}}},
        {"pencil-skirt", Bottoms, "Pencil skirt", "Юбка-карандаш", {"female_elegantsuit01", Bottom, {Plain, 0x7D2F48}}},
        {"black-jeans", Bottoms, "Black jeans", "Чёрные джинсы", {"female_casualsuit01", Bottom, {Dyed, 0x303036}}},
        {"leggings", Bottoms, "Leggings", "Легинсы", {"female_sportsuit01", Bottom, {Dyed, 0x3B5BA8}}},

        {"sunglasses", Eyewear, "Sunglasses", "Солнцезащитные очки", {"glasses", Whole, {Plain, 0x1E1D24, 0, 0.3f}}},
        {"amber-frames",
         Eyewear,
         "Amber frames",
         "Янтарная оправа",
         {"glasses", FramesWithoutLenses, {Plain, 0x9A5520, 0, 0.3f}}},
    };
    return garments;
}

const GarmentRecipe& BuiltInOutfit() {
    // Its id, "everyday", isn't in the catalogue, so a search of `Wardrobe()` won't find it. The
    // suit is the one from which the check and Oxford shirts are cut.
    static const GarmentRecipe outfit = {
        "everyday", Outfits, "Shirt and jeans", "Рубашка с джинсами", {"male_casualsuit03"}};
    return outfit;
}

}  // namespace People
