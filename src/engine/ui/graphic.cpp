/*
 * Describes what drawn components share and clones a material on request.
 */
#include "engine/ui/graphic.h"

namespace Mirrorling {

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("material", &Graphic::material);
    type.Field("blocksTouches", &Graphic::blocksTouches);
    type.Method("SetColor", &Graphic::SetColor).Method("SetAlpha", &Graphic::SetAlpha);
}

void Graphic::MakeMaterialUnique() {
    // Pointers taken from GetMaterial earlier still refer to the old material.
    if (material) material = Clone(*material);
}

}  // namespace Mirrorling
