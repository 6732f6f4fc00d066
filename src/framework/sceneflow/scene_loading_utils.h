#pragma once

#include <string>

#include "framework/namespaces.h"

/// The names of the scenes that scene groups have loaded or are loading, so that none is loaded twice and only those
/// are unloaded. A name is forgotten when its load fails or its scene is closed by other means.
namespace Tessaro::Screenplay::SceneLoadingUtils {

bool IsLoad(const std::string& sceneName);
/// False when the name is listed already. Otherwise `EndLoading` has to follow.
bool AddLoadingScene(const std::string& sceneName);
void EndLoading(const std::string& sceneName);
/// Leaves a scene that is still loading alone.
void RemoveScene(const std::string& id);

/// Whether the app's own content lacks the scene.
bool IsSceneRemote(const std::string& id);
void ActivateScene(const std::string& id);

}  // namespace Tessaro::Screenplay::SceneLoadingUtils
