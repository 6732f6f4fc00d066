#pragma once

#include "body_template.h"
#include "wardrobe.h"

namespace People {

/// Makes a garment to measure. The pieces of a source suit were made to be worn together, with waistbands sunk into
/// the skin under the shirt; worn apart, they are let out until they clear the body and whatever is worn beneath.
class Tailor {
public:
    Tailor(const SourceData& data, const BodyTemplate& bodyTemplate, const GarmentRecipe& recipe);

    Surface On(const Points& body) const;

    /// Per garment point, the body's texture coordinates beneath it.
    const std::vector<glm::vec2>& BodyUvs() const { return _bodyUvs; }

private:
    const SourceData& _data;
    const GarmentRecipe& _recipe;
    std::vector<uint32_t> _beneath;  // these three per garment point
    std::vector<glm::vec2> _bodyUvs;
    std::vector<float> _clearances;
};

}  // namespace People
