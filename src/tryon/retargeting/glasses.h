#pragma once

#include "tryon/retargeting/retargeter.h"

namespace Vorn::VTO {

/// Groups of a pair of glasses' vertices.
struct Annotation {
    static void Describe(Type<Annotation>& type);

    std::vector<int> main_ids, nose_support_ids, left_support_ids, right_support_ids;
    std::vector<int> left_temple_ids, right_temple_ids, right_temple_base, left_temple_base;
};

/// Template vertices, each paired with a displacement from it.
struct DictionaryIntVector3 {
    static void Describe(Type<DictionaryIntVector3>& type);

    std::vector<int> keys;
    std::vector<Vec3> values;
};

/// Where the supports of a pair of glasses rest.
struct SupportDisplacement {
    static void Describe(Type<SupportDisplacement>& type);

    DictionaryIntVector3 nose_support_ids, left_support_ids, right_support_ids;
};

class GlassesItemData final : public BaseItemData {
public:
    /// Takes a copy of the first static mesh below it. Throws when there is none or a text is malformed.
    void PrepareForCalculate(std::string_view annotationText, std::string_view displacementText);
    /// Leaves the glasses as they are unless the body is a parametric one.
    Task<bool> Retargeting() override;

    Annotation annotation;
    SupportDisplacement supportDisplacement;
    /// Every fit starts from these.
    std::vector<Vec3> authoredVertices;
};

/// Glasses keep their shape: they are scaled by the distance between the eyes, and moved onto the nose.
namespace GlassesRetargeting {

inline constexpr double SMPLX_INTEROCULAR_DISTANCE = 0.0627859979867935;
inline constexpr int SMPLX_RIGHT_EYE_ID = 10049;
inline constexpr int SMPLX_LEFT_EYE_ID = 9503;

/// Throws when the positions end before the eyes.
float ComputeInterocularDistance(const std::vector<Vec3>& templatePositions);

/// Throws, and changes nothing, when the supports don't suit the glasses or the template.
void RecalculateParametric(GlassesItemData& glasses, const std::vector<Vec3>& templatePositions);

}  // namespace GlassesRetargeting
}  // namespace Vorn::VTO
