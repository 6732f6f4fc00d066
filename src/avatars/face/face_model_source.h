#pragma once

#include "avatars/avatar_events.h"
#include "avatars/loading/gltf_custom_asset.h"
#include "backend/channels.h"
#include "engine/scene/engine_event.h"
#include "engine/ui/label.h"

namespace Mirrorling {

/// Puts the selected avatar's face-ready model on the face screen when the backend has one, and the bundled person
/// for the embedded avatar, and says which it is, or that there is none. Once a model stands, it is announced on the
/// screen's own channels and `onShown` runs.
class FaceModelSource final : public SceneComponent {
public:
    static void Describe(Type<FaceModelSource>& type);

private:
    void OnStart() override { Show(); }
    Routine<> Show();
    void Announce(Ref<AvatarConfiguration> avatar);
    void Refuse(const std::string& text);

    Ref<ServerObjectEvent> server;
    Ref<ServerUserConfigurationObjectEvent> user;
    Ref<AvatarConfigurationSelectEvent> avatarConfigSelect;  // the app's
    Ref<AvatarConfigurationSelectEvent> faceSelect;          // these two the screen's own
    Ref<AvatarTransformLoadEvent> faceLoad;
    Ref<GltfCustomAsset> model;
    Ref<GltfImport> sampleModel;
    Ref<AvatarConfiguration> sampleAvatar;
    Ref<Label> caption;
    Ref<SceneObject> shownWithModel;  // optional; hidden while no model stands
    /// Optional: shown in the model's place while none stands, and `message` on it says why; without them the caption
    /// does.
    Ref<SceneObject> shownWithoutModel;
    Ref<Label> message;
    std::string sampleText, loadingText, missingText, failedText;
    EngineEvent<> onShown;
};

}  // namespace Mirrorling
