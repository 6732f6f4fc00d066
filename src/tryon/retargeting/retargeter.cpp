#include "tryon/retargeting/retargeter.h"

#include <map>

#include "core/app_run.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/web/requests.h"
#include "tryon/retargeting/cloth_retargeting.h"
#include "tryon/retargeting/rig_copy.h"

namespace Vorn::VTO {
namespace {

struct TieFileCache {
    std::map<std::string, Ref<DataBlob>> byUrl;
};

Ref<DataBlob>& Cached(const std::string& url) {
    return AppState<TieFileCache>().byUrl[url];
}

Task<> DownloadToCache(std::string url) {
    WebRequest request = co_await Requests::Get(url);
    if (Requests::Success(request)) Cached(url) = Create<DataBlob>(std::move(request.body));
}

}  // namespace

MIRRORLING_REGISTER(AnimatedRetargeter);
MIRRORLING_REGISTER(StaticRetargeter);

void Retargeter::Describe(Type<Retargeter>& type) {
    type.Field("idxUrl", &Retargeter::idxUrl).Field("offsetsUrl", &Retargeter::offsetsUrl);
    type.Field("idxDataAsset", &Retargeter::idxDataAsset).Field("offsetsDataAsset", &Retargeter::offsetsDataAsset);
}

void Retargeter::SetUrls(std::string idx, std::string offsets) {
    idxUrl = std::move(idx);
    offsetsUrl = std::move(offsets);
}

Task<bool> Retargeter::Retargeting() {
    if (!co_await CheckRetargeter() || !Prepared()) co_return false;
    ClothRetargeting::Retargeting(*ClothMesh, _ties->idx, _ties->offsets);
    co_return true;
}

Task<bool> Retargeter::CheckRetargeter() {
    if (Prepared()) co_return true;
    if (!_loadData) _loadData = LoadGarmentData();
    if (!co_await _loadData || IsDestroyed()) co_return false;
    if (!Prepared()) Log::Guard([this] { PrepareForCalculate(); });
    co_return true;
}

Task<bool> Retargeter::LoadGarmentData() {
    if (idxUrl.empty() || offsetsUrl.empty()) co_return false;
    if (!Cached(idxUrl) || !Cached(offsetsUrl)) {
        if (idxDataAsset && offsetsDataAsset) {
            _idxData = idxDataAsset;
            _offsetsData = offsetsDataAsset;
            co_return true;
        }
        const Task<> idx = DownloadToCache(idxUrl);
        const Task<> offsets = DownloadToCache(offsetsUrl);
        co_await idx;
        co_await offsets;
    }
    _idxData = Cached(idxUrl);
    _offsetsData = Cached(offsetsUrl);
    if (_idxData && _offsetsData) co_return true;
    Log::Error("Can't get data for retargeting from server");
    co_return false;
}

void Retargeter::PrepareForCalculate() {
    ClothMesh = FindClothMesh();
    if (!ClothMesh) return;
    if (!_idxData || !_offsetsData) return Log::Error("Cloth has not idx or offsets data");
    _ties = Ties{DecodeRows<TieRow>(_idxData->bytes, "idx.dat"), DecodeRows<Vec3>(_offsetsData->bytes, "offsets.dat")};
    _idxData = _offsetsData = nullptr;
}

Task<> AnimatedRetargeter::UpdateRetargeting() {
    if (!GetObject().IsActiveSelf()) co_return;
    co_await Retargeting();
    if (!IsDestroyed()) CopyRig();
}

void AnimatedRetargeter::CopyRig() {
    const Ref<SkinnedMeshRenderer> skin = GetObject().GetComponentInChildren<SkinnedMeshRenderer>();
    const Ref<SkinnedMeshRenderer>& avatarSkin = AppState<FittingBody>().AvatarSkin;
    if (skin && avatarSkin) SkinnedMeshRendererExtend::CopyRigFrom(*skin, *avatarSkin);
}

Mesh* AnimatedRetargeter::FindClothMesh() {
    const Ref<SkinnedMeshRenderer> skin = GetObject().GetComponentInChildren<SkinnedMeshRenderer>();
    return skin ? skin->SharedMesh() : nullptr;
}

Task<> StaticRetargeter::UpdateRetargeting() {
    if (GetObject().IsActiveSelf()) co_await Retargeting();
}

Mesh* StaticRetargeter::FindClothMesh() {
    const Ref<MeshFilter> filter = GetObject().GetComponentInChildren<MeshFilter>();
    return filter ? filter->OwnMesh() : nullptr;
}

}  // namespace Vorn::VTO
