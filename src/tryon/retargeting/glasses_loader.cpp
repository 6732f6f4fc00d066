#include "core/app_run.h"
#include "core/log.h"
#include "framework/web/requests.h"
#include "tryon/garments/catalogue.h"
#include "tryon/retargeting/cloth_retargeting.h"
#include "tryon/retargeting/cloth_retargeting_system.h"
#include "tryon/retargeting/glasses.h"

namespace Vorn::VTO {
namespace {

/// Neither as they were made nor on the head.
void Hide(MeshRenderer& unfitted) {
    unfitted.SetEnabled(false);
    if (const Ref<SkinnedMeshRenderer> skin = unfitted.GetComponent<SkinnedMeshRenderer>()) skin->SetEnabled(false);
}

}  // namespace

/// Seats the glasses that are put on a placement: fetches their annotations, fits them to the face and binds them to
/// the avatar's head. They are hidden while their annotations come. Glasses that can't be fitted or bound to the head
/// are taken off as a choice of none would take them off, and the next try fetches their annotations again.
class GlassesLoader final : public SceneComponent {
public:
    static void Describe(Type<GlassesLoader>& type);

private:
    void OnStart() override;
    Routine<> PutOn(Ref<Transform> garment);
    Routine<> Prepare(Ref<GlassesItemData> glasses, std::string id);
    void Fit();
    bool FitToFace();
    bool Show();
    void BindToHead(const SkinnedMeshRenderer& avatar, Mesh& glasses);
    Routine<> TakeOff(Ref<GlassesItemData> glasses);

    Ref<AssetsServer> server;
    Ref<ClothRetargetingSystem> fitting;
    Ref<PropertiesChannel> clothPropertiesSelect;
    Ref<TransformChannel> clothTransformSelect;
    Ref<GltfChannel> clothGltfSelect;
    std::string headBone = "mixamorig:Head";

    Ref<GlassesItemData> _worn;
    /// Those whose annotations are on their way, and can't be fitted before.
    Ref<GlassesItemData> _fetching;
};

MIRRORLING_REGISTER(GlassesLoader);

void GlassesLoader::Describe(Type<GlassesLoader>& type) {
    type.Field("server", &GlassesLoader::server).Field("fitting", &GlassesLoader::fitting);
    type.Field("clothPropertiesSelect", &GlassesLoader::clothPropertiesSelect);
    type.Field("clothTransformSelect", &GlassesLoader::clothTransformSelect);
    type.Field("clothGltfSelect", &GlassesLoader::clothGltfSelect);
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
        const Ref<GlassesItemData> glasses = _fetching = _worn;
        Hide(*unfitted);
        co_await Prepare(glasses, clothPropertiesSelect->LastPrimary()->id);
        if (_fetching == glasses) _fetching = nullptr;
        // Others were put on meanwhile.
        if (_worn != glasses) co_return;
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
        Log::Guard([&] { glasses->PrepareForCalculate(annotation.Text(), supports.Text()); });
    }
}

void GlassesLoader::Fit() {
    if (!_worn || _worn == _fetching) return;
    if (FitToFace() && Show()) return;
    TakeOff(std::exchange(_worn, nullptr));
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

/// Draws the fitted glasses on the head, if the avatar has the bone to carry them.
bool GlassesLoader::Show() {
    const Ref<MeshRenderer> unfitted = _worn->GetObject().GetComponentInChildren<MeshRenderer>();
    const Ref<SkinnedMeshRenderer>& avatar = AppState<FittingBody>().AvatarSkin;
    if (!unfitted || !avatar) return false;
    bool onHead = false;
    Log::Guard([&] {
        BindToHead(*avatar, *_worn->ClothMesh);
        onHead = true;
    });
    if (!onHead) return false;
    unfitted->SetEnabled(false);
    unfitted->GetComponent<SkinnedMeshRenderer>()->SetEnabled(true);
    return true;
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

/// Authored glasses would float wherever they were made, away from this avatar's face. They come off as they do when
/// none is chosen, so that the list goes back to its empty cell and nothing is left marked as worn.
Routine<> GlassesLoader::TakeOff(Ref<GlassesItemData> glasses) {
    const Ref<MeshRenderer> unfitted = glasses->GetObject().GetComponentInChildren<MeshRenderer>();
    Hide(*unfitted);
    // Their annotations are fetched again at the next try, and fit the authored shape.
    if (glasses->ClothMesh) {
        MeshData& mesh = glasses->ClothMesh->Edit();
        if (mesh.positions != glasses->authoredVertices) {
            mesh.positions = glasses->authoredVertices;
            mesh.RecalculateNormals();
        }
        glasses->ClothMesh = nullptr;
    }

    // Not from inside the put-on, which the others are still being told of.
    co_await NextFrame();
    if (!glasses) co_return;
    const Ref<Transform> garment = &glasses->GetTransform();
    const GarmentRecord record = clothPropertiesSelect->LastPrimary();
    if (!record || clothTransformSelect->LastPrimary() != garment) co_return;
    Log::Message("VTO: GlassesLoader: {} can't be fitted, and are taken off", garment->Name());
    clothPropertiesSelect->InvokeSecondary(record);
    clothTransformSelect->InvokeSecondary(garment);
    if (clothGltfSelect) clothGltfSelect->InvokeSecondary(clothGltfSelect->LastPrimary());
}

}  // namespace Vorn::VTO
