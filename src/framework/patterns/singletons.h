#pragma once

#include "core/app_run.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"

/// Obsolete: new code uses channels and data assets. `T` is the class that derives from these.
namespace Tessaro::Patterns {

/// A component of which the newest counts as the instance.
template <class T>
class Controller : public SceneComponent {
public:
    static bool Initialized() { return Registered() != nullptr; }

    static Ref<T> Instance() {
        if (!Initialized()) Log::Error("{} instance not initiated", TypeOf<T>().fullName);
        return Registered();
    }

protected:
    /// Runs once the component is the instance.
    virtual void Init() {}

private:
    struct Registration {
        Ref<T> instance;
    };

    static Ref<T>& Registered() { return AppState<Registration>().instance; }

    void OnCreate() final {
        if (Initialized()) Log::Warning("Instantiate second Controller of type {}", TypeOf<T>().fullName);
        Registered() = static_cast<T*>(this);
        Init();
    }
};

/// A component that is made on demand. A second one destroys its own object.
template <class T>
class Manager : public SceneComponent {
public:
    static Ref<T> Instance() {
        if (!Registered()) Init();
        return Registered();
    }

    static void Init() { SceneObject::Create(TypeOf<T>().fullName + "_Manager")->template AddComponent<T>(); }

protected:
    void OnCreate() override {
        if (Registered()) {
            Destroy(&GetObject());
        } else {
            Registered() = static_cast<T*>(this);
        }
    }

private:
    struct Registration {
        Ref<T> instance;
    };

    static Ref<T>& Registered() { return AppState<Registration>().instance; }
};

}  // namespace Tessaro::Patterns
