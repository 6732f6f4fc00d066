#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene_manager.h"
#include "framework/namespaces.h"

namespace Tessaro::Screenplay {

/// Loads one scene, unless `SceneLoadingUtils` lists it already. A load that fails is logged and ends like any other,
/// with a progress of 1. The loader has to outlive its tasks.
class SceneLoader {
public:
    /// The loader that suits where the scene is.
    static std::unique_ptr<SceneLoader> For(std::string id, CallbackList<float> onLoadingProgress);

    SceneLoader(std::string id, CallbackList<float> onLoadingProgress);
    virtual ~SceneLoader() = default;

    const std::string& Id() const { return _id; }

    Task<> LoadScene() { return Load(LoadMode::Single); }
    Task<> AddScene() { return Load(LoadMode::Additive); }
    Task<> ReloadScene();

private:
    virtual std::shared_ptr<const SceneLoad> Start(LoadMode mode) = 0;
    Task<> Load(LoadMode mode);
    void Report(float progress) const;

    std::string _id;
    CallbackList<float> _onLoadingProgress;
};

class BuildInSceneLoader final : public SceneLoader {
public:
    using SceneLoader::SceneLoader;

private:
    std::shared_ptr<const SceneLoad> Start(LoadMode mode) override;
};

class RemoteSceneLoader final : public SceneLoader {
public:
    using SceneLoader::SceneLoader;

private:
    std::shared_ptr<const SceneLoad> Start(LoadMode mode) override;
};

}  // namespace Tessaro::Screenplay
