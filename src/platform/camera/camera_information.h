#pragma once

#include "platform/camera/cameras.h"

namespace Mirrorling {

/// Answers questions about the cameras by their index.
class CameraInformation {
public:
    void Init(Cameras& cameras) { _devices = cameras.Devices(); }

    int GetCameraNum() const { return int(_devices.size()); }
    bool IsFrontDirection(int index) const { return _devices.at(index)->IsFrontFacing(); }
    float GetCameraFocalLength(int index) const { return Optics(index).focalLength; }
    std::vector<float> GetSensorInfoPhysicalSize(int index) const { return Optics(index).physicalSize; }
    std::vector<int> GetSensorInfoPixelArraySize(int index) const { return Optics(index).pixelArraySize; }

private:
    CameraOptics Optics(int index) const { return _devices.at(index)->Optics(); }

    std::vector<std::shared_ptr<CameraDevice>> _devices;
};

/// The model name of the machine that the app runs on, as the operating system gives it.
std::string DeviceModel();

}  // namespace Mirrorling
