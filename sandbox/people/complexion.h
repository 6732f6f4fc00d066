#pragma once

#include "cast.h"

namespace People {

/// The skin of a shaped body, with the opaque base layer, soft shadows in the face and the scalp under `hair`.
Material SkinMaterial(const SourceData& data, const PersonRecipe& recipe, const Surface& body, const Part& hair);

Material HairMaterial(const SourceData& data, const PersonRecipe& recipe);
Material EyeMaterial(const SourceData& data, const PersonRecipe& recipe);

/// Brows or lashes. Avatars are drawn without blending, so thin hairs fade into the colour of the skin instead.
Material FineHairMaterial(const Attachment& hairs, glm::vec3 colour, glm::vec3 skin);

}  // namespace People
