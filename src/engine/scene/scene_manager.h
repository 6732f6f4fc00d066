#pragma once

#include <memory>

#include "core/callback_list.h"
#include "core/task.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

class AssetLibrary;

/// The objects that came from one scene file, and those put beside them since.
class Scene final : public Object {
public:
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    void DestroyNow() override;

private:
    friend class SceneObject;

    std::vector<SceneObject*> _roots;
};

enum class LoadMode {
    Single,  ///< closes the other scenes
    Additive,
};

/// How far a load has come. A failed load is done too, has changed nothing and is not logged.
struct SceneLoad {
    float progress = 0;
    bool done = false;
    std::string error;
};

class SceneManager final : public Owner {
public:
    SceneManager();

    static SceneManager& Current();

    /// Loads the scene file of that name from the app's content, or from the given library, over the next frames.
    std::shared_ptr<const SceneLoad> Load(std::string name, LoadMode mode, std::shared_ptr<AssetLibrary> library = {});
    /// Loads at once, and throws on failure.
    Scene& LoadNow(const std::string& name, LoadMode mode, AssetLibrary* library = nullptr);
    /// The scene counts as unloaded at once; its objects go at the end of the frame.
    void Unload(std::string_view name);

    /// A loaded scene, or null.
    Scene* Find(std::string_view name) const;
    /// Whether the scene is loaded, or holds the objects kept across scenes. False from the moment it is unloaded,
    /// while its objects still live out the frame.
    bool IsOpen(const Scene* scene) const;
    const std::vector<Ref<Scene>>& Loaded() const { return _loaded; }

    /// Where new root objects go. It is the oldest loaded scene until another is chosen.
    Scene& ActiveScene() const;
    void SetActiveScene(Scene& scene) { _active = &scene; }

    /// Makes the object a root that no scene change destroys.
    void KeepAcrossScenes(SceneObject& object) { object.MoveToScene(*_kept); }

    /// The roots of all scenes, in the order loaded.
    std::vector<SceneObject*> Roots() const;
    /// The first object of that name in any scene.
    Ref<SceneObject> FindObject(std::string_view name, Search search = Search::Active) const;

    template <class T>
    std::vector<Ref<T>> FindComponents(Search search = Search::Active) const {
        std::vector<Ref<T>> found;
        for (const SceneObject* object : Objects(search)) {
            for (Ref<T>& component : object->GetComponents<T>()) found.push_back(std::move(component));
        }
        return found;
    }
    template <class T>
    Ref<T> FindComponent(Search search = Search::Active) const {
        for (const SceneObject* object : Objects(search)) {
            if (Ref<T> found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// Destroys every scene before returning.
    void CloseAll();

private:
    Routine<> RunLoad(std::string name, LoadMode mode, std::shared_ptr<AssetLibrary> library,
                      std::shared_ptr<SceneLoad> load);
    std::vector<SceneObject*> Objects(Search search) const;

    std::vector<Ref<Scene>> _loaded;
    Ref<Scene> _kept, _active;
};

}  // namespace Mirrorling
