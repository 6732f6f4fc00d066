#pragma once

#include "tryon/garment_events.h"
#include "tryon/garments/garment_asset.h"

namespace Vorn::VTO {

/// Serves one load channel: loads one garment at a time, and keeps only the newest request waiting. Nothing loads until
/// an avatar in a try-on format is selected.
class ClothLoadQueue final : public SceneComponent {
public:
    static void Describe(Type<ClothLoadQueue>& type);

    void AddToQueue(Ref<Transform> garment);

private:
    void OnStart() override { clothGltfSelected->OnPrimaryEvent.Add(this, &ClothLoadQueue::AddToQueue); }
    Routine<> LoadGltfAsync();
    bool CanBeDressed() const;

    Ref<AvatarConfigurationSelectEvent> avatarSelected;
    Ref<TransformChannel> clothGltfSelected;
    Ref<FloatObjectEvent> loadingProgress;

    Ref<GltfCustomAsset> _queue;
    Task<> _loader;
    ProgressCallback _onProgress;
};

}  // namespace Vorn::VTO
