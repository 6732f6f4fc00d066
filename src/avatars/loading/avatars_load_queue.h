#pragma once

#include "avatars/avatar_events.h"
#include "avatars/loading/gltf_custom_asset.h"

namespace Vorn::Avatars {

/// Loads the selected avatar's model, one at a time. While one loads, only the newest selection waits.
class AvatarsLoadQueue final : public SceneComponent {
public:
    static void Describe(Type<AvatarsLoadQueue>& type);

    static bool IsInstantiated(const GltfCustomAsset& asset) { return asset.CurrentScene(); }
    /// An avatar that isn't ready, or the embedded one: there is nothing to load. A ready avatar whose model's address
    /// is still to be had is loaded, and fails when the address can't be had.
    static bool IsInvalidOrEmbedded(const GltfCustomAsset& asset);

    void AddToQueue(Ref<GltfCustomAsset> asset);

private:
    void OnStart() override;
    Routine<> LoadGltf();
    void Announce(const Ref<GltfCustomAsset>& asset, bool loaded, const std::string& url);

    Ref<Events::AvatarTransformLoadEvent> loadTransformEvent;
    Ref<FloatObjectEvent> loadingProgress;
    Ref<Events::AvatarGltfSelectEvent> avatarGltfSelected;

    Ref<GltfCustomAsset> _toLoad;
    bool _loading = false;
    ProgressCallback _onProgress;
};

}  // namespace Vorn::Avatars
