#pragma once

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "scan/recorder/device_rec_events.h"

namespace Vorn::BodyAssistance {

/// Covers a scan screen until the camera has started. The cover is see-through when it is shown again later.
class CanvasLoad final : public SceneComponent {
public:
    static void Describe(Type<CanvasLoad>& type);

private:
    void OnCreate() override;
    void OnDeviceStart();

    Ref<Canvas> _canvasLoad;
    Ref<Graphic> _panel;
    Ref<Recorder::DeviceRecEvents> _events;
};

}  // namespace Vorn::BodyAssistance

namespace Vorn::Recorder {

/// Shows why a scan cannot go on.
class ScanProblemPanel final : public SceneComponent {
public:
    static void Describe(Type<ScanProblemPanel>& type);

private:
    void OnCreate() override;
    void Show(const std::string& problem);

    Ref<DeviceRecEvents> events;
    Ref<SceneObject> panel;
    Ref<Label> message;
};

/// For `DeviceRecEvents::OnProblem`, when an assistant's model cannot be loaded.
inline constexpr const char* kModelProblem = "The scan assistant could not be loaded. Please reinstall the app.";

}  // namespace Vorn::Recorder
