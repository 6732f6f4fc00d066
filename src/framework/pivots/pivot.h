#pragma once

#include "core/task.h"
#include "framework/events/channels.h"

namespace Tessaro::Patterns::Components {

/// Publishes something of its object's pose, so that an object of another scene can follow it.
class PosePublisher : public SceneComponent {
public:
    enum class UpdateOptions {
        OnCall,  ///< At start, one frame later, and on every call of `UpdateTransform`.
        Always,
    };

    static void Describe(Type<PosePublisher>& type);

    virtual void UpdateTransform() = 0;

    UpdateOptions updateOn = UpdateOptions::OnCall;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Routine<> PublishNextFrame();
};

/// Publishes the world position, then the world rotation.
class Pivot : public PosePublisher {
public:
    static void Describe(Type<Pivot>& type);

    void UpdateTransform() override;

protected:
    Ref<Vector3ObjectEvent> positionEvent;
    Ref<QuaternionObjectEvent> rotationEvent;
};

/// Publishes the world scale.
class PivotLossyScaler : public PosePublisher {
public:
    static void Describe(Type<PivotLossyScaler>& type);

    void UpdateTransform() override;

protected:
    Ref<Vector3ObjectEvent> scaleEvent;
};

}  // namespace Tessaro::Patterns::Components
