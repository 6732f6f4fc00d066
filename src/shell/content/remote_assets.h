#pragma once

#include "engine/remote/content_reference.h"
#include "engine/scene/scene_component.h"
#include "framework/config/configuration_reader.h"

namespace Mirrorling {

class VideoPlayer;

/// Overwrites an asset from the content server's file "NAME.json". It keeps its values when that file is missing or
/// malformed.
class MobileWebConfigurationReader final : public ConfigurationReader {
public:
    static void Describe(Type<MobileWebConfigurationReader>& type);

    Task<> ReadConfigFile(Ref<DataAsset> configuration) override;

private:
    bool local = false;
};

/// Plays a downloadable video.
class LoadVideoAsset final : public SceneComponent {
public:
    static void Describe(Type<LoadVideoAsset>& type);

    Routine<> LoadSetVideo();

private:
    void OnCreate() override { LoadSetVideo(); }

    Ref<VideoPlayer> videoPlayer;
    ContentReference videoClipRef;
};

/// Downloads assets ahead of need, one after another.
class LoadAssetsToCache final : public SceneComponent {
public:
    static void Describe(Type<LoadAssetsToCache>& type);

private:
    void OnStart() override { Download(); }
    Routine<> Download();

    std::vector<ContentReference> _references;
};

/// Ties the channels of a downloadable registry to their namesakes in the app.
class RemoteEventsRegistryLoader final : public SceneComponent {
public:
    static void Describe(Type<RemoteEventsRegistryLoader>& type);

private:
    void OnStart() override { LoadAndBind(); }
    Routine<> LoadAndBind();

    ContentReference assetRegistry;
};

}  // namespace Mirrorling
