#include "core/app_run.h"
#include "core/log.h"
#include "framework/web/requests.h"
#include "tryon/garments/catalogue.h"
#include "tryon/retargeting/cloth_retargeting.h"
#include "tryon/retargeting/cloth_retargeting_system.h"
#include "tryon/retargeting/glasses.h"

namespace Vorn::VTO {

/// Seats the glasses that are put on a placement: fetches their annotations, fits them to the face and binds them to
/// the avatar's head. They are hidden while their annotations first come. Glasses that can't be fitted are worn as
/// authored, and glasses that can't be bound to the head are drawn where they are.
class GlassesLoader final : public SceneComponent {
public:
    static void Describe(Type<GlassesLoader>& type);

private:
    void OnStart() override;
    Routine<> PutOn(Ref<Transform> garment);
    Routine<> Prepare(Ref<GlassesItemData> glasses, std::string id);
    void Fit();
    bool FitToFace();
    void ShowAsAuthored();
    void Show();
    void BindToHead(const SkinnedMeshRenderer& avatar, Mesh& glasses);

    Ref<AssetsServer> server;
    Ref<ClothRetargetingSystem> fitting;
    Ref<PropertiesChannel> clothPropertiesSelect;
    Ref<TransformChannel> clothTransformSelect;
    std::string headBone = "mixamorig:Head";

    Ref<GlassesItemData> _worn;
};

MIRRORLING_REGISTER(GlassesLoader);

void GlassesLoader::Describe(Type<GlassesLoader>& type) {
    type.Field("server", &GlassesLoader::server).Field("fitting", &GlassesLoader::fitting);
    type.Field("clothPropertiesSelect", &GlassesLoader::clothPropertiesSelect);
    type.Field("clothTransformSelect", &GlassesLoader::clothTransformSelect);
    type.Field("headBone", &GlassesLoader::headBone);
}

void GlassesLoader::OnStart() {
    clothTransformSelect->OnPrimaryEvent.Add(this, &GlassesLoader::PutOn);
    fitting->onBodyChanged.Add(this, &GlassesLoader::Fit);
}

Routine<> GlassesLoader::PutOn(Ref<Transform> garment) {
    const Ref<MeshRenderer> unfitted = garment->GetObject().GetComponentInChildren<MeshRenderer>();
    _worn = unfitted ? garment->GetObject().GetOrAddComponent<GlassesItemData>() : nullptr;
    if (!_worn) co_return;

    // Glasses are not blended like cloth.
    Destroy(garment->GetComponent<Retargeter>());
    if (!_worn->ClothMesh) {
        unfitted->SetEnabled(false);
        co_await Prepare(_worn, clothPropertiesSelect->LastPrimary()->id);
    }
    Fit();
}

Routine<> GlassesLoader::Prepare(Ref<GlassesItemData> glasses, std::string id) {
    const Task<WebRequest> annotationRequest = Requests::Get(FileUrlOf(*server, id, "annotation.json"));
    const Task<WebRequest> supportsRequest = Requests::Get(FileUrlOf(*server, id, "support_displacements.json"));
    const WebRequest annotation = co_await annotationRequest;
    const WebRequest supports = co_await supportsRequest;
    if (!Requests::Success(annotation) || !Requests::Success(supports)) {
        Log::Error("Can't get the annotations of the glasses {} from server", id);
    } else if (glasses) {
        glasses->PrepareForCalculate(annotation.Text(), supports.Text());
    }
}

void GlassesLoader::Fit() {
    if (!_worn) return;
    if (!FitToFace()) ShowAsAuthored();
    Show();
}

bool GlassesLoader::FitToFace() {
    FittingBody& body = AppState<FittingBody>();
    if (!_worn->ClothMesh || !fitting->IsReady()) return false;
    bool fitted = false;
    Log::Guard([&] {
        auto positions = body.TemplatePositions();
        if (!positions) return;
        // The fit stays in the frame that it is given, and the glasses are drawn in the model's.
        for (Vec3& position : *positions) position = MirrorX(position);
        GlassesRetargeting::RecalculateParametric(*_worn, *positions);
        fitted = true;
    });
    return fitted;
}

/// A fit to an earlier body doesn't suit this one.
void GlassesLoader::ShowAsAuthored() {
    if (!_worn->ClothMesh || _worn->ClothMesh->Data().positions == _worn->authoredVertices) return;
    MeshData& mesh = _worn->ClothMesh->Edit();
    mesh.positions = _worn->authoredVertices;
    mesh.RecalculateNormals();
}

void GlassesLoader::Show() {
    const Ref<MeshRenderer> unfitted = _worn->GetObject().GetComponentInChildren<MeshRenderer>();
    if (!unfitted) return;
    bool onHead = false;
    if (const Ref<SkinnedMeshRenderer>& avatar = AppState<FittingBody>().AvatarSkin) {
        // Glasses whose annotations never came have no mesh of their own yet.
        const Ref<MeshFilter> filter = _worn->GetObject().GetComponentInChildren<MeshFilter>();
        Mesh* mesh = _worn->ClothMesh ? _worn->ClothMesh.Get() : filter ? filter->OwnMesh() : nullptr;
        if (mesh) {
            Log::Guard([&] {
                BindToHead(*avatar, *mesh);
                onHead = true;
            });
        }
    }
    unfitted->SetEnabled(!onHead);
    if (const Ref<SkinnedMeshRenderer> skin = unfitted->GetComponent<SkinnedMeshRenderer>()) skin->SetEnabled(onHead);
}

/// As a skinned mesh on the avatar's own rig, the glasses follow the head and are copied into experiences like any
/// other garment.
void GlassesLoader::BindToHead(const SkinnedMeshRenderer& avatar, Mesh& glasses) {
    const auto& bones = avatar.Bones();
    const auto head =
        std::ranges::find_if(bones, [&](const Ref<Transform>& bone) { return bone && bone->Name() == headBone; });
    if (head == bones.end()) throw std::runtime_error("The avatar has no bone " + headBone + " to carry glasses");

    MeshData& mesh = glasses.Edit();
    const BoneWeight onHead{{static_cast<std::uint16_t>(head - bones.begin())}, {1, 0, 0, 0}};
    mesh.boneWeights.assign(mesh.positions.size(), onHead);
    mesh.bindPoses = avatar.SharedMesh()->Data().bindPoses;

    const Ref<MeshRenderer> unfitted = _worn->GetObject().GetComponentInChildren<MeshRenderer>();
    const Ref<SkinnedMeshRenderer> skin = unfitted->GetObject().GetOrAddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(&glasses);
    skin->SetSharedMaterials(unfitted->SharedMaterials());
    skin->SetBones(bones);
}

}  // namespace Vorn::VTO
