#pragma once

#include "support/journey.h"

namespace Mirrorling {

class SkinnedMeshRenderer;

/// The whole app, with the steps of the try-on tab.
class FittingRoom : public WholeApp {
public:
    using Ids = std::vector<std::string>;

    /// From the main screen. Waits for the avatar and for what it wears.
    void OpenTryOn();
    /// Goes to a placement by its title and taps its way to a cell, one cell at a time, without waiting for loads.
    void TapGarment(const std::string& placementTitle, int cell);
    /// Taps it and waits until it is on.
    void Pick(const std::string& placementTitle, int cell);
    /// Runs frames until no transfer or animation of a garment is left.
    void Settle();

    /// The ids of the garments with a model that are on the screen, sorted.
    Ids Worn() const;
    /// The cell in the centre of a placement's list.
    int CentredCell(const std::string& placementTitle) const;
    Ref<SkinnedMeshRenderer> SkinOf(const std::string& garmentId) const;
    Ref<SkinnedMeshRenderer> Body() const;
};

}  // namespace Mirrorling
