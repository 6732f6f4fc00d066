#pragma once

#include "framework/events/channels.h"

namespace Vorn::OrbitView {

class OrbitCameraComponentEvent : public ComponentEvent<Camera> {};

/// Announces the camera on its object when the scene starts.
class OrbitCameraSwap final : public SceneComponent {
public:
    static void Describe(Type<OrbitCameraSwap>& type);

private:
    void OnStart() override;

    Ref<OrbitCameraComponentEvent> cameraEvent;
};

/// Shifts the picture of the camera on its object up or down without moving the camera.
class FrustrumSet final : public SceneComponent {
public:
    static void Describe(Type<FrustrumSet>& type);

private:
    void OnStart() override;

    float yShift = 0;  // in half screens; a positive value moves the picture down
};

/// Marks the object that teaches the camera's gestures.
class CameraTutorial final : public SceneComponent {};

}  // namespace Vorn::OrbitView
