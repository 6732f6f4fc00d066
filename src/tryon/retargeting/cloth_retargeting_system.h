#pragma once

#include "tryon/garment_events.h"
#include "tryon/retargeting/retargeter.h"

namespace Vorn::VTO {

/// Captures the selected avatar's body, gives every garment a retargeter, and has a garment fitted when it is asked for
/// or put on, and every shown garment when the avatar changes.
class ClothRetargetingSystem final : public SceneComponent {
public:
    static void Describe(Type<ClothRetargetingSystem>& type);

    /// The bytes of a file below the streaming folder; nothing when it can't be read.
    static Task<std::optional<Bytes>> LoadFile(std::string relativePath);

    /// Fits to the avatar's parametric file from now on, or to the next avatar captured when it has none.
    Routine<> GetAvatarParam(Ref<AvatarConfiguration> avatar);

    /// Whether there is a body to fit to, and the means to do it.
    bool IsReady() const { return _avatarReady && _centroidLoad.IsDone(); }

    /// Raised once the shown garments have been told of a new body.
    CallbackList<> onBodyChanged;

private:
    void OnStart() override;
    void OnLateUpdate() override;
    Routine<> LoadCentroids();
    void GetGarmentId(GarmentRecord record) { _lastCreated = record->id; }
    void CreateRetargeter(Ref<Transform> garment);
    void GetAvatarMesh(Ref<Transform> avatar);
    std::string ParametricUrl(const AvatarConfiguration& avatar) const;
    Routine<> UpdateAll();
    Routine<> Retargeting(Ref<Transform> garment);

    Ref<AssetsServer> server;
    Ref<AvatarServerObjectEvent> avatarServer;
    bool animated = false;
    Ref<ClothPropertiesCreatedEvent> clothPropertiesCreate;
    Ref<ClothTransformCreatedEvent> clothTransformCreate;
    Ref<AvatarConfigurationSelectEvent> avatarConfigurationSelect;
    Ref<TransformChannel> avatarSelectEvent, avatarLoadEvent;
    std::vector<Ref<TransformChannel>> clothLoadEvents, clothSelectEvents;
    /// Optional: the garments' parent, which is shown only while the body that they are bound to is.
    Ref<SceneObject> garments;

    std::string _lastCreated;
    std::vector<Ref<Retargeter>> _avatarUpdate;
    Task<> _centroidLoad;
    bool _parametricExists = false;
    bool _avatarReady = false;
};

}  // namespace Vorn::VTO
