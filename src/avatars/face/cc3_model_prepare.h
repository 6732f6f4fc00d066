#pragma once

#include "avatars/avatar_events.h"
#include "avatars/face/blend_shape_receiver.h"

namespace Mirrorling {

class RuntimeAnimatorController;

/// Turns each loaded model of the face-rig structure into a character whose face can move. A model that lacks a part
/// is logged and left as it is.
class CC3ModelPrepare final : public SceneComponent {
public:
    static void Describe(Type<CC3ModelPrepare>& type);

    void Prepare(Ref<Transform> model);
    void SwitchShader(Material& material) const;

private:
    void OnStart() override { avatarTransformLoadEvent->OnPrimaryEvent.Add(this, &CC3ModelPrepare::Prepare); }
    void PrepareFully(const Transform& armature);

    Ref<AvatarTransformLoadEvent> avatarTransformLoadEvent;
    Ref<AvatarConfigurationSelectEvent> avatarConfigSelect;
    Ref<RuntimeAnimatorController> _embededAnimator, _glbAnimator;
    Ref<CopyBlendShapes> _copyBlendShapes;
    Ref<Shader> skinShader;
    Ref<Material> _nails, _eyelash;
    Ref<Material> _rightEye, _rightCorneaEye, _leftEye, _leftCorneaEye;
    Ref<Material> _eyeOcclusion, _tearlineR, _tearlineL;
    Ref<Material> _teethUp, _teethDown, _tongue;
};

}  // namespace Mirrorling
