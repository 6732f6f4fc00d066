#pragma once

#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

/// Answers the requests for sprite atlases from downloadable content. Its object outlives its scene.
class RemoteAtlasLoader final : public SceneComponent {
public:
    /// Whether a request runs, of any loader.
    static bool IsRequest();
    /// Raised when a request has been answered, also with nothing.
    static CallbackList<>& OnRequestDone();

    Task<> RequestAtlas(std::string tag, SpriteAtlases::Answer callback);

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Covers the screen until the atlas request that runs when it is created is done.
class CheckAtlasDownload final : public SceneComponent {
public:
    static void Describe(Type<CheckAtlasDownload>& type);

    void DisableScreen();

private:
    void OnCreate() override;

    Ref<SceneObject> _loadingScreen;
};

}  // namespace Mirrorling
