/*
 * Keeps one list per app run of the scenes that groups load, and checks it against the scene
 * manager. A name goes from in flight to ended, and leaves the list when its scene is unloaded
 * here.
 */
#include "framework/sceneflow/scene_loading_utils.h"

#include <map>

#include "core/app_run.h"
#include "engine/content/asset_library.h"
#include "engine/scene/scene_manager.h"

namespace Tessaro::Screenplay::SceneLoadingUtils {
namespace {

enum class Load { InFlight, Ended };

struct Registry {
    std::map<std::string, Load> loads;
};

std::map<std::string, Load>& Loads() {
    return AppState<Registry>().loads;
}

}  // namespace

bool IsLoad(const std::string& sceneName) {
    const auto load = Loads().find(sceneName);
    // An ended load counts only while its scene exists, which covers failed loads and scenes
    // closed elsewhere.
    return load != Loads().end() && (load->second == Load::InFlight || SceneManager::Current().Find(sceneName));
}

bool AddLoadingScene(const std::string& sceneName) {
    if (IsLoad(sceneName)) return false;
    Loads()[sceneName] = Load::InFlight;
    return true;
}

void EndLoading(const std::string& sceneName) {
    if (const auto load = Loads().find(sceneName); load != Loads().end()) load->second = Load::Ended;
}

void RemoveScene(const std::string& id) {
    SceneManager& scenes = SceneManager::Current();
    // The order matters: a scene that can't be found yet keeps its entry, and one that was never
    // listed isn't unloaded.
    if (scenes.Find(id) && Loads().erase(id) > 0) scenes.Unload(id);
}

bool IsSceneRemote(const std::string& id) {
    return !AssetLibrary::OfApp().HasScene(id);
}

void ActivateScene(const std::string& id) {
    SceneManager& scenes = SceneManager::Current();
    if (Scene* scene = scenes.Find(id)) scenes.SetActiveScene(*scene);
}

}  // namespace Tessaro::Screenplay::SceneLoadingUtils
