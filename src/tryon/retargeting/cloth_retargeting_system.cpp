/*
 * Keeps the shared FittingBody in step with the selected avatar and drives the retargeters of the
 * garments. The avatar events and GetAvatarParam both fill the body and end in UpdateAll, which
 * waits for the centroid file and then tells the registered retargeters. A new garment is
 * announced twice, first by its record and then by its transform, and the id from the first finds
 * the files for the second. Load and select events fit one garment at a time.
 */
#include "tryon/retargeting/cloth_retargeting_system.h"

#include <map>

#include "backend/avatars/user_avatar_api.h"
#include "core/app_run.h"
#include "core/settings.h"
#include "engine/gltf/download.h"
#include "framework/web/requests.h"
#include "tryon/garments/catalogue.h"
#include "tryon/retargeting/cloth_retargeting.h"

namespace Vorn::VTO {
namespace {

constexpr const char* kCentroidFile = "centroid/smplx_to_flame_smooth_glb.dat";

// Kept apart from the component, so that a parametric file fetched once serves later visits too.
struct ParametricCache {
    std::map<std::string, Bytes> byAvatarId;
};

}  // namespace

MIRRORLING_REGISTER(ClothRetargetingSystem);

void ClothRetargetingSystem::Describe(Type<ClothRetargetingSystem>& type) {
    using Self = ClothRetargetingSystem;
    type.Field("server", &Self::server).Field("avatarServer", &Self::avatarServer).Field("animated", &Self::animated);
    type.Field("clothPropertiesCreate", &Self::clothPropertiesCreate);
    type.Field("clothTransformCreate", &Self::clothTransformCreate);
    type.Field("avatarConfigurationSelect", &Self::avatarConfigurationSelect);
    type.Field("avatarSelectEvent", &Self::avatarSelectEvent).Field("avatarLoadEvent", &Self::avatarLoadEvent);
    type.Field("clothLoadEvents", &Self::clothLoadEvents).Field("clothSelectEvents", &Self::clothSelectEvents);
    type.Field("garments", &Self::garments).Method("GetAvatarParam", &Self::GetAvatarParam);
}

void ClothRetargetingSystem::OnStart() {
    // Kept as a task because UpdateAll and Retargeting wait on it and IsReady asks whether it is
    // done.
    _centroidLoad = LoadCentroids();
    clothPropertiesCreate->OnEvent.Add(this, &ClothRetargetingSystem::GetGarmentId);
    clothTransformCreate->OnEvent.Add(this, &ClothRetargetingSystem::CreateRetargeter);
    // The selection may have been made before the listeners below exist, so the last one is read
    // directly; GetAvatarMesh ignores null.
    GetAvatarMesh(avatarSelectEvent->LastPrimary());
    avatarSelectEvent->OnPrimaryEvent.Add(this, &ClothRetargetingSystem::GetAvatarMesh);
    avatarLoadEvent->OnPrimaryEvent.Add(this, &ClothRetargetingSystem::GetAvatarMesh);
    for (const auto& channel : clothLoadEvents) channel->OnPrimaryEvent.Add(this, &ClothRetargetingSystem::Retargeting);
    for (const auto& channel : clothSelectEvents)
        channel->OnPrimaryEvent.Add(this, &ClothRetargetingSystem::Retargeting);
}

void ClothRetargetingSystem::OnLateUpdate() {
    const Ref<SkinnedMeshRenderer>& skin = AppState<FittingBody>().AvatarSkin;
    if (garments) garments->SetActive(IsReady() && skin && skin->IsActiveAndEnabled());
}

Task<std::optional<Bytes>> ClothRetargetingSystem::LoadFile(std::string relativePath) {
    AwaitableDownload file("file://" + Folders::Current().streaming + "/" + relativePath, LocalFiles::Read);
    co_await file.Finished();
    if (!file.Succeeded()) co_return std::nullopt;
    co_return std::move(file.Data());
}

Routine<> ClothRetargetingSystem::LoadCentroids() {
    auto& centroids = AppState<FittingBody>().ConvertIdxData;
    // The bytes stay in the shared body, so a later visit skips the read. A failed read leaves
    // nothing there, and the next visit tries again.
    if (!centroids) centroids = co_await LoadFile(kCentroidFile);
}

void ClothRetargetingSystem::CreateRetargeter(Ref<Transform> garment) {
    // A retargeter that the garment already carries wins; otherwise `animated` picks the kind to
    // add.
    Ref<Retargeter> retargeter = garment->GetComponent<Retargeter>();
    if (!retargeter && animated) retargeter = garment->GetObject().AddComponent<AnimatedRetargeter>();
    if (!retargeter) retargeter = garment->GetObject().AddComponent<StaticRetargeter>();
    _avatarUpdate.push_back(retargeter);

    // GetGarmentId must have run for this same garment by now, or the files of the previous one
    // would be looked up.
    const std::string idx = FileUrlOf(*server, _lastCreated, "idx.dat");
    const std::string offsets = FileUrlOf(*server, _lastCreated, "offsets.dat");
    if (!idx.empty() && !offsets.empty()) retargeter->SetUrls(idx, offsets);
}

void ClothRetargetingSystem::GetAvatarMesh(Ref<Transform> avatar) {
    // A load event may name an avatar other than the selected one, which must not replace the
    // body. Once a parametric body is in use, it also takes precedence over any mesh.
    if (!avatar || avatar != avatarSelectEvent->LastPrimary().Get() || _parametricExists) return;

    FittingBody& body = AppState<FittingBody>();
    if (animated) {
        const Ref<SkinnedMeshRenderer> skin = avatar->GetObject().GetComponentInChildren<SkinnedMeshRenderer>();
        if (!skin) return;
        body.AvatarSkin = skin;
        body.AvatarMesh = skin->SharedMesh();
    } else {
        const Ref<MeshFilter> filter = avatar->GetObject().GetComponentInChildren<MeshFilter>();
        if (!filter) return;
        body.AvatarMesh = filter->OwnMesh();
    }
    // A parametric body left by an earlier visit is another avatar's.
    body.AvatarParam.reset();
    // Not awaited: this returns while the update may still be waiting for the centroid file.
    UpdateAll();
}

Routine<> ClothRetargetingSystem::GetAvatarParam(Ref<AvatarConfiguration> avatar) {
    FittingBody& body = AppState<FittingBody>();
    // Clearing the flags first hides the garments' parent through IsReady and reopens the mesh
    // path. If an early exit below is taken, the next avatar that GetAvatarMesh captures becomes
    // the body.
    _parametricExists = _avatarReady = false;
    body.AvatarParam.reset();
    body.AvatarMesh = nullptr;

    const std::string url = ParametricUrl(*avatar);
    // Copied before the wait, so the reply is stored under the id that was asked for.
    const std::string avatarId = avatar->id;
    auto& cache = AppState<ParametricCache>().byAvatarId;
    if (url.empty()) co_return;
    if (!cache.contains(avatarId)) {
        WebRequest request = co_await Requests::Get(url);
        // A failed reply is not cached, so a later call for this avatar asks again.
        if (!Requests::Success(request)) co_return;
        cache[avatarId] = std::move(request.body);
    }
    body.AvatarParam = cache[avatarId];
    _parametricExists = true;
    UpdateAll();
}

// A missing record, a missing Vto format and a missing file all give an empty string, which
// GetAvatarParam takes to mean that there is no parametric body.
std::string ClothRetargetingSystem::ParametricUrl(const AvatarConfiguration& avatar) const {
    const auto record = avatarServer->Last()->UserAvatar().FindAvatar(avatar.UserId, avatar.id);
    const ModelUrlsPtr urls = record ? record->UrlsOf(ModelFormat::Vto) : nullptr;
    const std::string* url = urls ? urls->Urls().Find("model_vto_parametric.dat") : nullptr;
    return url ? *url : "";
}

Routine<> ClothRetargetingSystem::UpdateAll() {
    _avatarReady = true;
    co_await _centroidLoad;
    // References that have become null must go before the loop calls through them.
    std::erase(_avatarUpdate, nullptr);
    for (const Ref<Retargeter>& retargeter : _avatarUpdate) retargeter->UpdateRetargeting();
    onBodyChanged();
}

Routine<> ClothRetargetingSystem::Retargeting(Ref<Transform> garment) {
    co_await NextFrame();
    co_await _centroidLoad;
    // Looked up only after both waits, so that the garment and the avatar are judged as they are
    // now, not as they were when the event came.
    const Ref<Retargeter> retargeter = garment ? garment->GetComponent<Retargeter>() : nullptr;
    if (!_avatarReady || !retargeter || !co_await retargeter->Retargeting()) co_return;
    if (const auto skinned = retargeter.As<AnimatedRetargeter>()) skinned->CopyRig();
}

}  // namespace Vorn::VTO
