#pragma once

#include <functional>
#include <vector>

#include "engine/scene/transform.h"

namespace Mirrorling {

class Scene;

/// Whether a search looks into inactive objects too.
enum class Search { Active, All };

/// A node of a scene: a name, a transform and components.
class SceneObject final : public Object {
public:
    static void Describe(Type<SceneObject>& type);

    /// An active, empty object below the parent, or a root of the active scene.
    static Ref<SceneObject> Create(std::string name, Transform* parent = nullptr);
    /// An object in no scene. Nothing in it wakes until it is given a parent that is in one.
    static Ref<SceneObject> CreateDetached(std::string name);

    Transform& GetTransform() const { return *_transform; }
    /// Null while detached.
    Scene* GetScene() const;
    /// Makes it a root of that scene.
    void MoveToScene(Scene& scene);

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    /// The components' creation, enabling and disabling steps run before it returns.
    void SetActive(bool active);

    /// The culling layer, from 0 to 31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    /// The transform first.
    const std::vector<SceneComponent*>& Components() const { return _components; }

    /// On an active object the component is created and enabled at once, after `configure` has seen it.
    template <std::derived_from<SceneComponent> T>
    Ref<T> AddComponent(const std::function<void(T&)>& configure = {}) {
        auto made = std::make_unique<T>();
        Ref<T> component = made.get();
        Detail::Adopt(std::move(made), TypeOf<T>());
        Attach(*component);
        if (configure) configure(*component);
        component->SceneComponent::Refresh();
        return component;
    }
    Ref<SceneComponent> AddComponent(const TypeInfo& type);

    /// `T` may be a base class or an interface.
    template <class T>
    Ref<T> GetComponent() const {
        for (SceneComponent* component : _components) {
            if (T* found = dynamic_cast<T*>(component)) return found;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }
    /// This object first, then its descendants, depth first.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::Active) const {
        std::vector<Ref<T>> found;
        for (const SceneObject* object : Subtree(search)) object->Collect(found);
        return found;
    }
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::Active) const {
        for (const SceneObject* object : Subtree(search)) {
            if (Ref<T> found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    /// This object first, then upwards, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Transform* above = _transform; above; above = above->Parent()) {
            if (Ref<T> found = above->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// This object and its descendants, depth first. `Search::Active` leaves out descendants that are switched off.
    std::vector<SceneObject*> Subtree(Search search = Search::All) const;

    void DestroyNow() override;

private:
    friend class SceneComponent;
    friend class Transform;

    template <class T>
    void Collect(std::vector<Ref<T>>& found) const {
        for (SceneComponent* component : _components) {
            if (T* match = dynamic_cast<T*>(component)) found.emplace_back(match);
        }
    }

    void Attach(SceneComponent& component);
    void SetRootOf(Scene* scene);
    void RefreshActivity();
    void UpdateActiveFlags(bool above, std::vector<Ref<SceneComponent>>& affected);

    Ref<Transform> _transform;
    std::vector<SceneComponent*> _components;
    Scene* _rootOf = nullptr;
    int _layer = 0;
    bool _activeSelf = true, _activeInHierarchy = false;
};

template <class T>
Ref<T> SceneComponent::GetComponent() const {
    return _object->GetComponent<T>();
}

}  // namespace Mirrorling
