/*
 * Prepares the face of a loaded model in one of two ways, chosen by the avatar that is selected
 * when the load is announced. The embedded avatar's face part only gets an animator controller.
 * For other avatars the parts are checked first, and then get the skin shader, the template's
 * blend shapes, a controller and dedicated materials. Since the check comes before the first
 * change, a model that fails it isn't left half converted.
 */
#include "avatars/face/cc3_model_prepare.h"

#include "avatars/factory/self_fabricate.h"
#include "avatars/rig/armature.h"
#include "backend/avatars/avatar_configuration.h"
#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"

namespace Mirrorling {
namespace {

constexpr const char* kFacePart = "Body.001";
constexpr std::array kSkinParts{kFacePart, "Body.002", "Body.003", "Body.004"};

const PropertyId kBaseMap("_BaseMap");
const PropertyId kDiffuseMap("_DiffuseMap");

/// Null, after an error in the log, when the model has no such part.
SkinnedMeshRenderer* FindPart(const Transform& armature, std::string_view path) {
    const Transform* part = armature.Find(path);
    SkinnedMeshRenderer* skin = part ? part->GetComponent<SkinnedMeshRenderer>() : nullptr;
    // A renderer without a mesh or a material counts as missing too, because PrepareFully goes on
    // to dereference both.
    if (skin && skin->SharedMesh() && skin->SharedMaterial()) return skin;
    Log::Error("The model's face can't be prepared: it has no \"{}\"", path);
    return nullptr;
}

void Animate(const SkinnedMeshRenderer& face, Ref<RuntimeAnimatorController> controller) {
    face.GetObject().GetOrAddComponent<Animator>()->SetController(std::move(controller));
}

}  // namespace

MIRRORLING_REGISTER(CC3ModelPrepare);

void CC3ModelPrepare::Describe(Type<CC3ModelPrepare>& type) {
    using Self = CC3ModelPrepare;
    type.Field("avatarTransformLoadEvent", &Self::avatarTransformLoadEvent);
    type.Field("avatarConfigSelect", &Self::avatarConfigSelect);
    type.Field("_embededAnimator", &Self::_embededAnimator).Field("_glbAnimator", &Self::_glbAnimator);
    type.Field("_copyBlendShapes", &Self::_copyBlendShapes).Field("skinShader", &Self::skinShader);
    type.Field("_nails", &Self::_nails).Field("_eyelash", &Self::_eyelash);
    type.Field("_rightEye", &Self::_rightEye).Field("_rightCorneaEye", &Self::_rightCorneaEye);
    type.Field("_leftEye", &Self::_leftEye).Field("_leftCorneaEye", &Self::_leftCorneaEye);
    type.Field("_eyeOcclusion", &Self::_eyeOcclusion);
    type.Field("_tearlineR", &Self::_tearlineR).Field("_tearlineL", &Self::_tearlineL);
    type.Field("_teethUp", &Self::_teethUp).Field("_teethDown", &Self::_teethDown).Field("_tongue", &Self::_tongue);
}

void CC3ModelPrepare::Prepare(Ref<Transform> model) {
    const Transform* armature = FindArmature(model);
    // The load event carries only the model, so whose it is comes from the selection channel. The
    // selection therefore has to be announced before the load, the order that
    // FaceModelSource::Announce keeps.
    const Ref<AvatarConfiguration> selected = avatarConfigSelect->LastPrimary();
    if (!armature) return Log::Error("The model's face can't be prepared: it has no \"Armature\"");
    if (!selected) return Log::Error("The model's face can't be prepared: no avatar is selected");

    if (selected->AvatarId() != kEmbeddedAvatarId) return PrepareFully(*armature);
    if (const SkinnedMeshRenderer* face = FindPart(*armature, kFacePart)) Animate(*face, _embededAnimator);
}

void CC3ModelPrepare::PrepareFully(const Transform& armature) {
    // Parts whose material is replaced outright, by their path below the armature; a slash steps
    // down to a child. Both eye occlusion parts share one material.
    const std::pair<const char*, Material*> dedicated[] = {
        {"Body.005", _nails},
        {"Body", _eyelash},
        {"Eye", _rightEye},
        {"Eye/Eye_1", _rightCorneaEye},
        {"Eye/Eye_2", _leftEye},
        {"Eye/Eye_3", _leftCorneaEye},
        {"EyeOcclusion", _eyeOcclusion},
        {"EyeOcclusion/EyeOcclusion_1", _eyeOcclusion},
        {"TearLine", _tearlineR},
        {"TearLine/TearLine_1", _tearlineL},
        {"Teeth", _teethUp},
        {"Teeth/Teeth_1", _teethDown},
        {"Tongue", _tongue},
    };
    const auto part = [&armature](const char* path) { return FindPart(armature, path); };
    // all_of stops at the first part that fails, so the log names one part even when several are
    // missing. The projection passes on the path of each pair.
    if (!std::ranges::all_of(kSkinParts, part) ||
        !std::ranges::all_of(dedicated, part, [](const auto& entry) { return entry.first; }))
        return;

    // The skin parts keep the model's own texture, so their materials are converted instead of
    // replaced.
    for (const char* path : kSkinParts) SwitchShader(*part(path)->OwnMaterial());
    _copyBlendShapes->PrepareModel(*part(kFacePart)->SharedMesh());
    Animate(*part(kFacePart), _glbAnimator);
    // These are shared materials, so a change made to one of them at run time shows on every model
    // prepared with it.
    for (const auto& [path, material] : dedicated) part(path)->SetSharedMaterial(material);
}

void CC3ModelPrepare::SwitchShader(Material& material) const {
    // The texture is fetched under the old property name before the shader changes, then set under
    // the name that the new shader reads. Without this the skin would lose its picture.
    const Ref<Texture> diffuse = material.GetTexture(kBaseMap);
    material.SetShader(skinShader);
    material.SetTexture(kDiffuseMap, diffuse);
}

}  // namespace Mirrorling
