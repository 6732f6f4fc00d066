#pragma once

#include "body_template.h"
#include "wardrobe.h"

namespace People {

/// Writes a garment's file set into `served/cdn/clothes/<id>`, and the garment as it fits the default avatar, which
/// is the first of the template's sample bodies. `encoder` is the program that makes KTX2 files.
void WriteGarment(const Path& output, const Path& encoder, const SourceData& data, const BodyTemplate& bodyTemplate,
                  const GarmentRecipe& recipe);

/// Writes the outfit that ships in the app into `app/garments`.
void WriteBuiltInOutfit(const Path& output, const SourceData& data, const BodyTemplate& bodyTemplate);

/// Writes the backend's lists of garments and of default avatars into `served/catalogue`.
void WriteCatalogue(const Path& output);

}  // namespace People
