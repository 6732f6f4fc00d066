/*
 * Opens and closes scenes and searches the objects in them. Loaded scenes are listed in the order
 * of opening, beside a kept scene that is made with the manager and outlasts a single load. A load
 * starts a routine that does the work a frame later and reports through an object shared with the
 * caller. Searches walk the kept roots first, then those of each loaded scene.
 */
#include "engine/scene/scene_manager.h"

#include "core/app_run.h"
#include "engine/content/asset_library.h"

namespace Mirrorling {
namespace {

Ref<Scene> CreateScene(std::string name) {
    Ref<Scene> scene = CreateBlank(TypeOf<Scene>()).As<Scene>();
    scene->SetName(std::move(name));
    return scene;
}

}  // namespace

// Takes the first root anew each round, since destroying one changes the list.
void Scene::DestroyNow() {
    while (!_roots.empty()) _roots.front()->DestroyNow();
    MarkDestroyed();
}

SceneManager::SceneManager() : _kept(CreateScene("Kept across scenes")) {}

SceneManager& SceneManager::Current() {
    return AppState<SceneManager>();
}

std::shared_ptr<const SceneLoad> SceneManager::Load(std::string name, LoadMode mode,
                                                    std::shared_ptr<AssetLibrary> library) {
    auto load = std::make_shared<SceneLoad>();
    RunLoad(std::move(name), mode, std::move(library), load);
    return load;
}

// The parameters are taken by value because the routine outlives the call that started it. Its
// share of the library keeps the raw pointer given to LoadNow valid.
Routine<> SceneManager::RunLoad(std::string name, LoadMode mode, std::shared_ptr<AssetLibrary> library,
                                std::shared_ptr<SceneLoad> load) {
    // A frame apart, so that scenes unloaded in the caller's frame are gone before this one wakes.
    co_await NextFrame();
    try {
        LoadNow(name, mode, library.get());
    } catch (const std::exception& error) {
        // A failure is only recorded here. The load still counts as done, so whoever waits for it
        // goes on and must look at the error.
        load->error = error.what();
    }
    load->progress = 1;
    load->done = true;
}

Scene& SceneManager::LoadNow(const std::string& name, LoadMode mode, AssetLibrary* library) {
    // Built before any scene is closed, so that if this throws, the open scenes stay as they were.
    const std::vector<Ref<SceneObject>> roots = (library ? *library : AssetLibrary::OfApp()).BuildScene(name);
    if (mode == LoadMode::Single) {
        // The list is emptied first, so steps that run during the destruction don't find the old
        // scenes in it.
        for (const auto& scene : std::exchange(_loaded, {})) scene->DestroyNow();
    }
    const Ref<Scene> scene = _loaded.emplace_back(CreateScene(name));
    for (const auto& root : roots) {
        // Moving one root in may run steps that destroy, move or reparent a later one, so each is
        // checked when its turn comes.
        if (root && !root->GetScene() && !root->GetTransform().Parent()) root->MoveToScene(*scene);
    }
    return *scene;
}

void SceneManager::Unload(std::string_view name) {
    Scene* scene = Find(name);
    if (!scene) return;
    // The scene leaves the list and the active slot first, so lookups stop finding it whenever its
    // destruction takes place. If two share the name, the one opened first goes.
    std::erase(_loaded, scene);
    if (_active == scene) _active = nullptr;
    Destroy(scene);
}

// Closes the newest scene first and takes each off the list before destroying it. The kept scene
// only loses its objects, as ActiveScene falls back on it.
void SceneManager::CloseAll() {
    while (!_loaded.empty()) {
        const Ref<Scene> newest = _loaded.back();
        _loaded.pop_back();
        newest->DestroyNow();
    }
    while (!_kept->Roots().empty()) _kept->Roots().front()->DestroyNow();
}

Scene* SceneManager::Find(std::string_view name) const {
    for (const auto& scene : _loaded) {
        if (scene->Name() == name) return scene;
    }
    return nullptr;
}

bool SceneManager::IsOpen(const Scene* scene) const {
    return scene && (scene == _kept || std::ranges::find(_loaded, scene) != _loaded.end());
}

Scene& SceneManager::ActiveScene() const {
    if (_active) return *_active;
    return _loaded.empty() ? *_kept : *_loaded.front();
}

std::vector<SceneObject*> SceneManager::Roots() const {
    std::vector<SceneObject*> roots = _kept->Roots();
    for (const auto& scene : _loaded) roots.insert(roots.end(), scene->Roots().begin(), scene->Roots().end());
    return roots;
}

std::vector<SceneObject*> SceneManager::Objects(Search search) const {
    std::vector<SceneObject*> objects;
    for (const SceneObject* root : Roots()) {
        // An inactive root hides everything below it, so its subtree isn't walked.
        if (search == Search::Active && !root->IsActiveSelf()) continue;
        const auto subtree = root->Subtree(search);
        objects.insert(objects.end(), subtree.begin(), subtree.end());
    }
    return objects;
}

Ref<SceneObject> SceneManager::FindObject(std::string_view name, Search search) const {
    // The full list is gathered before the first name is compared, so the cost grows with the
    // number of objects in open scenes. Of several with the same name, the first in the order of
    // Roots is returned.
    for (SceneObject* object : Objects(search)) {
        if (object->Name() == name) return object;
    }
    return nullptr;
}

}  // namespace Mirrorling
