#pragma once

#include "body_template.h"

namespace People {

/// What puts a garment point on any body: a fixed blend of eight template vertices, plus an offset.
struct GarmentTies {
    using Vertices = std::array<uint16_t, 8>;

    std::vector<Vertices> vertices;  // both per point
    Points offsets;

    /// The garment's points on a body, as the app will compute them.
    Points On(const Points& templatePositions) const;
};

/// Ties `garment`, which is on the template, so that it comes as close as it can to `tailored`: its points on each
/// of the template's sample bodies. The nearest vertices alone would make cloth lumpy on bodies far from the mean.
GarmentTies TieGarment(const BodyTemplate& bodyTemplate, const Surface& garment, const std::vector<Points>& tailored);

}  // namespace People
