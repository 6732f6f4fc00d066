/*
 * Prepares the body of an avatar by writing uv2 into its mesh and setting a shader on its
 * material, each step only if it is configured. The avatar selected at start is handled directly,
 * and later ones arrive through the primaries of the load and select events. The base class holds
 * the steps, and the two derived classes decide which mesh and renderer count as the body.
 */
#include "tryon/overlay/avatars_prepare.h"

#include "core/log.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Vorn::VTO {
namespace {

constexpr Vec2 kUnreached{0.5f, 0};

}  // namespace

MIRRORLING_REGISTER(AvatarsPrepareAnimated);
MIRRORLING_REGISTER(AvatarsPrepareStatic);

void AvatarsPrepare::Describe(Type<AvatarsPrepare>& type) {
    type.Field("avatarLoadEvent", &AvatarsPrepare::avatarLoadEvent);
    type.Field("avatarSelectEvent", &AvatarsPrepare::avatarSelectEvent).Field("addUv", &AvatarsPrepare::addUv);
    type.Field("avatarShader", &AvatarsPrepare::avatarShader).Field("_dataMesh", &AvatarsPrepare::_dataMesh);
}

void AvatarsPrepare::OnStart() {
    if (addUv) {
        // Covers an avatar that was selected before the listeners below were added.
        CheckUV2(avatarSelectEvent->LastPrimary());
        // A loaded avatar has uv2 written whatever it holds already, while a selected one goes
        // through CheckUV2 and is skipped if it has some.
        avatarLoadEvent->OnPrimaryEvent.Add(this, &AvatarsPrepare::AddUV2);
        avatarSelectEvent->OnPrimaryEvent.Add(this, &AvatarsPrepare::CheckUV2);
    }
    if (avatarShader) {
        ChangeShader(avatarSelectEvent->LastPrimary());
        avatarLoadEvent->OnPrimaryEvent.Add(this, &AvatarsPrepare::ChangeShader);
        avatarSelectEvent->OnPrimaryEvent.Add(this, &AvatarsPrepare::ChangeShader);
    }
}

void AvatarsPrepare::CheckUV2(Ref<Transform> avatar) {
    const Mesh* mesh = avatar ? BodyMesh(avatar->GetObject()) : nullptr;
    if (mesh && mesh->Data().uv2.empty()) AddUV2(avatar);
}

Routine<> AvatarsPrepare::AddUV2(Ref<Transform> avatar) {
    co_await NextFrame();
    // Looked up only after the wait, because the avatar or its mesh may have gone or changed
    // during that frame.
    Mesh* mesh = avatar ? BodyMesh(avatar->GetObject()) : nullptr;
    // Three indices make one face. With 300 indices the mesh has 100 faces, so a table of 120
    // leaves it untouched and a table of 100 is written.
    if (!mesh || mesh->Data().triangles.size() / 3 < _dataMesh->faces.size()) co_return;
    MeshData& data = mesh->Edit();
    WriteUv2(data, _dataMesh->faces, kUnreached);
    data.RecalculateTangents();
}

void AvatarsPrepare::ChangeShader(Ref<Transform> avatar) {
    Renderer* renderer = avatar ? BodyRenderer(avatar->GetObject()) : nullptr;
    // An avatar without a body renderer, or a renderer without a material, is passed over.
    if (Material* material = renderer ? renderer->OwnMaterial() : nullptr) material->SetShader(avatarShader);
}

Mesh* AvatarsPrepareAnimated::BodyMesh(SceneObject& avatar) const {
    const Ref<SkinnedMeshRenderer> skin = avatar.GetComponentInChildren<SkinnedMeshRenderer>(Search::All);
    return skin ? skin->SharedMesh() : nullptr;
}

Renderer* AvatarsPrepareAnimated::BodyRenderer(SceneObject& avatar) const {
    return avatar.GetComponentInChildren<SkinnedMeshRenderer>();
}

void AvatarsPrepareAnimated::ChangeShader(Ref<Transform> avatar) {
    // Only the message depends on there being an avatar; the base method copes with null itself.
    if (avatar) Log::Message("change shader");
    AvatarsPrepare::ChangeShader(avatar);
}

Mesh* AvatarsPrepareStatic::BodyMesh(SceneObject& avatar) const {
    // The mesh is looked for with Search::All, unlike the renderer below, so the two lookups need
    // not end at the same child.
    const Ref<MeshFilter> filter = avatar.GetComponentInChildren<MeshFilter>(Search::All);
    return filter ? filter->OwnMesh() : nullptr;
}

Renderer* AvatarsPrepareStatic::BodyRenderer(SceneObject& avatar) const {
    return avatar.GetComponentInChildren<Renderer>();
}

}  // namespace Vorn::VTO
