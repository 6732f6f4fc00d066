/*
 * Fits glasses to a parametric body by scaling and moving them as a whole. PrepareForCalculate has
 * to come first: it reads the two texts and keeps the mesh with its authored vertices. Retargeting
 * then decodes the shared body, and RecalculateParametric works on a copy of those vertices, which
 * replaces the mesh's positions only when every check has passed.
 */
#include "tryon/retargeting/glasses.h"

#include <algorithm>

#include "core/app_run.h"
#include "core/json.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "tryon/retargeting/cloth_retargeting.h"

namespace Vorn::VTO {
namespace {

// Checked access for indexes that come from files. The signed index lets a negative number be
// caught as such, and `what` names the list in the message.
template <class T>
const T& At(const std::vector<T>& values, std::ptrdiff_t index, const char* what) {
    if (index < 0 || index >= std::ssize(values)) {
        throw std::runtime_error(fmt::format("The glasses ask for {} {} of {}", what, index, values.size()));
    }
    return values[index];
}

}  // namespace

MIRRORLING_REGISTER(GlassesItemData);

void Annotation::Describe(Type<Annotation>& type) {
    type.Field("main_ids", &Annotation::main_ids).Field("nose_support_ids", &Annotation::nose_support_ids);
    type.Field("left_support_ids", &Annotation::left_support_ids);
    type.Field("right_support_ids", &Annotation::right_support_ids);
    type.Field("left_temple_ids", &Annotation::left_temple_ids)
        .Field("right_temple_ids", &Annotation::right_temple_ids);
    type.Field("right_temple_base", &Annotation::right_temple_base);
    type.Field("left_temple_base", &Annotation::left_temple_base);
}

void DictionaryIntVector3::Describe(Type<DictionaryIntVector3>& type) {
    type.Field("keys", &DictionaryIntVector3::keys).Field("values", &DictionaryIntVector3::values);
}

void SupportDisplacement::Describe(Type<SupportDisplacement>& type) {
    type.Field("nose_support_ids", &SupportDisplacement::nose_support_ids);
    type.Field("left_support_ids", &SupportDisplacement::left_support_ids);
    type.Field("right_support_ids", &SupportDisplacement::right_support_ids);
}

void GlassesItemData::PrepareForCalculate(std::string_view annotationText, std::string_view displacementText) {
    annotation = Json::Read<Annotation>(annotationText, "annotation.json");
    supportDisplacement = Json::Read<SupportDisplacement>(displacementText, "support_displacements.json");
    // A second call renews only the texts. Reading the positions again would take a fitted mesh
    // for the authored one, and scales would pile up: 1.1 applied twice gives 1.21.
    if (ClothMesh) return;
    ClothMesh = GetObject().GetComponentInChildren<MeshFilter>()->OwnMesh();
    authoredVertices = ClothMesh->Data().positions;
}

Task<bool> GlassesItemData::Retargeting() {
    if (const auto& parametric = AppState<FittingBody>().AvatarParam) {
        Log::Guard([&] { GlassesRetargeting::RecalculateParametric(*this, DecodeParametric(*parametric)); });
    }
    co_return true;
}

float GlassesRetargeting::ComputeInterocularDistance(const std::vector<Vec3>& templatePositions) {
    return glm::distance(At(templatePositions, SMPLX_RIGHT_EYE_ID, "template vertex"),
                         At(templatePositions, SMPLX_LEFT_EYE_ID, "template vertex"));
}

void GlassesRetargeting::RecalculateParametric(GlassesItemData& glasses, const std::vector<Vec3>& templatePositions) {
    // The body's eye distance over the reference one: eyes 0.0659 apart give 0.0659 / 0.0628, a
    // scale of about 1.05.
    const auto scale = static_cast<float>(ComputeInterocularDistance(templatePositions) / SMPLX_INTEROCULAR_DISTANCE);

    std::vector<Vec3> vertices = glasses.authoredVertices;
    for (Vec3& vertex : vertices) vertex *= scale;

    const auto& [anchors, displacements] = glasses.supportDisplacement.nose_support_ids;
    Vec3 shift(0);
    for (std::ptrdiff_t support = 0; support < std::ssize(anchors); ++support) {
        // Anchors, displacements and support vertices are paired by their place in the lists, so a
        // shorter partner list throws here.
        const int vertex = At(glasses.annotation.nose_support_ids, support, "nose support");
        // Adds the gap from the scaled support vertex to its target, which is the anchor plus a
        // displacement scaled like the glasses. The mean gap becomes the shift: gaps of 0.02 and
        // 0.04 give 0.03, which leaves each support 0.01 off its target but keeps the shape.
        shift += At(templatePositions, anchors[support], "template vertex") +
                 scale * At(displacements, support, "displacement") - At(vertices, vertex, "vertex");
    }
    // Without anchors the shift stays zero, and the glasses are only scaled.
    if (!anchors.empty()) shift /= static_cast<float>(anchors.size());
    for (Vec3& vertex : vertices) vertex += shift;
    if (!std::ranges::all_of(vertices, IsFinite)) throw std::runtime_error("The glasses have no usable place");

    MeshData& mesh = glasses.ClothMesh->Edit();
    mesh.positions = std::move(vertices);
    mesh.RecalculateNormals();
}

}  // namespace Vorn::VTO
