/*
 * Smooths the phone's tilt from frame to frame and passes once it has stayed upright long enough,
 * showing the hint canvas until then.
 */
#include "scan/recorder/device_gyro.h"

#include "core/app_run.h"
#include "core/clock.h"
#include "engine/scene/transform.h"
#include "platform/device/gyroscope.h"

namespace Vorn::Recorder {
namespace {

constexpr float kNewReadingWeight = 0.1f;
constexpr float kCheckTime = 0.35f;  // seconds that the phone must stay upright

bool IsUpright(float tilt) {
    return tilt > 65 && tilt < 115;
}

}  // namespace

MIRRORLING_REGISTER(DeviceGyro);

void DeviceGyro::Describe(Type<DeviceGyro>& type) {
    type.Field("slider", &DeviceGyro::_slider).Field("canvas", &DeviceGyro::_canvas);
}

void DeviceGyro::OnStart() {
    gyroEnabled = Service<Gyroscope>().IsAvailable();
    if (gyroEnabled) Service<Gyroscope>().SetEnabled(true);
}

float DeviceGyro::ReadTilt() {
    Transform& phone = GetTransform();
    phone.SetEulerAngles(ToEuler(Service<Gyroscope>().Attitude()) * Vec3(-1, -1, 1));
    // The z component runs from -1 to 1 and is mapped to 0 to 180, so 0 gives 90.
    return ((glm::inverse(phone.Rotation()) * -kForward).z + 1) * 90;
}

bool DeviceGyro::Check() {
    if (!gyroEnabled) return true;

    const float tilt = ReadTilt();
    _yVal = Lerp(_yVal, tilt, kNewReadingWeight);
    // The smoothed tilt starts at 130 and needs five readings of 90 to fall below 115. Testing the
    // raw tilt as well restarts the timer at the first bad reading, before the average follows.
    if (IsUpright(_yVal) && IsUpright(tilt)) {
        _tmr += Clock::Delta();
        if (_tmr >= kCheckTime) {
            ShowCanvas(false);
            return true;
        }
    } else {
        _tmr = 0;
        if (_isVertical) ShowCanvas(true);
    }
    if (!_isVertical) _slider->SetValue(_yVal);
    return false;
}

void DeviceGyro::ShowCanvas(bool show) {
    _canvas->SetEnabled(show);
    _isVertical = !show;
}

}  // namespace Vorn::Recorder
