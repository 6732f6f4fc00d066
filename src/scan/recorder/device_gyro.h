#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"

namespace Vorn::Recorder {

/// Tells whether the phone is held upright, and shows a hint with the tilt while it is not. It turns its own
/// transform, so it belongs on an object that shows nothing.
class DeviceGyro final : public SceneComponent {
public:
    static void Describe(Type<DeviceGyro>& type);

    /// Call it once a frame. A phone without a gyroscope always passes.
    bool Check();
    void ShowCanvas(bool show);

private:
    void OnStart() override;
    /// In degrees; 90 when upright.
    float ReadTilt();

    Ref<Slider> _slider;
    Ref<Canvas> _canvas;

    bool gyroEnabled = false;
    bool _isVertical = true;
    float _yVal = 130;  // the smoothed tilt
    float _tmr = 0;     // seconds upright so far
};

}  // namespace Vorn::Recorder
