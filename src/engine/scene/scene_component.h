#pragma once

#include "core/object.h"

namespace Mirrorling {

class SceneObject;
class Transform;

/// Behaviour attached to a scene object. A step that throws is logged, and the frame goes on.
class SceneComponent : public Object {
public:
    /// Has every subclass's description extend this one.
    using AlwaysExtended = SceneComponent;

    static void Describe(Type<SceneComponent>& type);

    /// The name of its scene object.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    /// These throw once the object is destroyed.
    SceneObject& GetObject() const { return *_object; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`: enabled, on an object that is active in its scene.
    bool IsActiveAndEnabled() const { return _running; }

    // Defined in scene_object.h.
    template <class T>
    Ref<T> GetComponent() const;

    void DestroyNow() override;

protected:
    /// Once, when the object first becomes active, enabled or not. `OnDestroy` runs only if this did.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}

    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class Runtime;
    friend class SceneObject;

    /// Runs the steps that take the component to the state that its flags and its object ask for.
    void Refresh();
    void RunLastSteps();

    Ref<SceneObject> _object;
    bool _enabled = true;
    bool _created = false, _running = false, _started = false, _scheduled = false, _ended = false;
};

}  // namespace Mirrorling
