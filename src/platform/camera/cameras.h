#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/task.h"
#include "platform/image/bitmap.h"

namespace Mirrorling {

/// A camera's picture. It never changes, so that it can be handed to workers and encoders without a copy.
using CameraFrame = std::shared_ptr<const Bitmap>;

enum class CameraLock { WhiteBalance, Focus, Exposure };

/// What is not known stays zero or empty.
struct CameraOptics {
    float focalLength = 0;            // millimetres
    std::vector<float> physicalSize;  // the sensor's width and height in millimetres
    std::vector<int> pixelArraySize;  // the sensor's width and height in pixels
};

struct PreviewFormat {
    /// As the sensor lies, the longer side first. A camera gives the nearest size that it has.
    int width = 1280;
    int height = 720;
    bool portrait = false;
};

class CameraDevice {
public:
    virtual ~CameraDevice() = default;

    virtual bool IsFrontFacing() const = 0;
    virtual CameraOptics Optics() const = 0;

    /// Completes when there is a first frame, or when the camera was stopped meanwhile. Fails when it cannot start.
    virtual Task<> StartRunning(PreviewFormat format) = 0;
    virtual void StopRunning() = 0;
    virtual bool IsRunning() const = 0;
    /// The newest frame, which is the same object until another arrives; null while the camera does not run.
    virtual CameraFrame LatestFrame() = 0;

    virtual bool SupportsLock(CameraLock) const { return false; }
    virtual void SetLock(CameraLock, bool /*locked*/) {}
};

/// The phone's cameras.
class Cameras {
public:
    virtual ~Cameras() = default;

    virtual Task<bool> RequestPermission() = 0;
    virtual std::vector<std::shared_ptr<CameraDevice>> Devices() = 0;
};

/// Cameras that are known beforehand and need nobody's permission.
class FixedCameras : public Cameras {
public:
    explicit FixedCameras(std::vector<std::shared_ptr<CameraDevice>> devices = {}) : _devices(std::move(devices)) {}

    Task<bool> RequestPermission() override { co_return true; }
    std::vector<std::shared_ptr<CameraDevice>> Devices() override { return _devices; }

private:
    std::vector<std::shared_ptr<CameraDevice>> _devices;
};

}  // namespace Mirrorling
