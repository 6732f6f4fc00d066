#pragma once

#include "engine/render/renderer.h"
#include "tryon/garment_events.h"
#include "tryon/overlay/uv_source_data.h"

namespace Vorn::VTO {

/// Lets an avatar read garment masks: gives its body the template's texture coordinates as a second set, and the
/// try-on shader.
class AvatarsPrepare : public SceneComponent {
public:
    static void Describe(Type<AvatarsPrepare>& type);

protected:
    /// Both are null while the avatar has no model.
    virtual Mesh* BodyMesh(SceneObject& avatar) const = 0;
    virtual Renderer* BodyRenderer(SceneObject& avatar) const = 0;
    virtual void ChangeShader(Ref<Transform> avatar);

private:
    void OnStart() override;
    void CheckUV2(Ref<Transform> avatar);
    Routine<> AddUV2(Ref<Transform> avatar);

    Ref<TransformChannel> avatarLoadEvent, avatarSelectEvent;
    bool addUv = true;
    Ref<Shader> avatarShader;
    Ref<UvSourceData> _dataMesh;
};

class AvatarsPrepareAnimated final : public AvatarsPrepare {
    Mesh* BodyMesh(SceneObject& avatar) const override;
    Renderer* BodyRenderer(SceneObject& avatar) const override;
    void ChangeShader(Ref<Transform> avatar) override;
};

class AvatarsPrepareStatic final : public AvatarsPrepare {
    Mesh* BodyMesh(SceneObject& avatar) const override;
    Renderer* BodyRenderer(SceneObject& avatar) const override;
};

}  // namespace Vorn::VTO
