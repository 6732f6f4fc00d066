#pragma once

#include "cast.h"

namespace People {

/// The source body's points shaped as a person, with the soles of the shoes at y = 0.
Points ShapeBody(const SourceData& data, const PersonRecipe& recipe);

/// The triangles that all sample bodies share, on the given points: the source body without the feet, which are
/// always in shoes.
Surface BodySurface(const SourceData& data, Points points);

}  // namespace People
