/*
 * Finds webcams by trying the numbered video device files and asking the driver what each can do.
 * Each one that captures pictures becomes a camera that streams from its path, while locks go to
 * the driver through a separate, briefly opened file. Permission is judged from the access rights
 * of the files alone, without opening them.
 */
#include "platform/camera/v4l2/v4l2_cameras.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <limits>

#include "platform/camera/streamed_camera.h"

namespace Mirrorling {
namespace {

constexpr int kDeviceNumbers = 64;

// Owns one open descriptor. If opening fails, Control returns false, so callers need no check of
// their own.
class DeviceFile {
public:
    explicit DeviceFile(const std::string& path) : _file(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}
    DeviceFile(const DeviceFile&) = delete;
    ~DeviceFile() {
        if (_file >= 0) close(_file);
    }

    bool Control(unsigned long request, void* data) const { return _file >= 0 && ioctl(_file, request, data) == 0; }

private:
    int _file;
};

/// A lock switches off one of the camera's automatic controls.
struct LockControl {
    std::uint32_t id;
    int locked;
};

// Zero switches automatic white balance or focus off. Exposure is a choice of modes instead, so
// its lock selects the manual one.
LockControl ControlOf(CameraLock lock) {
    switch (lock) {
        case CameraLock::WhiteBalance: return {V4L2_CID_AUTO_WHITE_BALANCE, 0};
        case CameraLock::Focus: return {V4L2_CID_FOCUS_AUTO, 0};
        case CameraLock::Exposure: break;
    }
    return {V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL};
}

class Webcam final : public StreamedCamera {
public:
    explicit Webcam(std::string path) : _path(std::move(path)) {}

    bool SupportsLock(CameraLock lock) const override {
        v4l2_queryctrl query{.id = ControlOf(lock).id};
        // A driver may list a control and still flag it as disabled, so a successful query is not
        // enough.
        return DeviceFile(_path).Control(VIDIOC_QUERYCTRL, &query) && !(query.flags & V4L2_CTRL_FLAG_DISABLED);
    }

    void SetLock(CameraLock lock, bool locked) override {
        const DeviceFile device(_path);
        v4l2_queryctrl query{.id = ControlOf(lock).id};
        if (!device.Control(VIDIOC_QUERYCTRL, &query)) return;
        // Unlocking restores the driver's default, not the value from before the lock. The query
        // above supplies that default and leaves devices without the control alone.
        v4l2_control control{query.id, locked ? ControlOf(lock).locked : query.default_value};
        device.Control(VIDIOC_S_CTRL, &control);
    }

private:
    std::shared_ptr<VideoStream> Open(PreviewFormat format, VideoStream::Options options) const override {
        return VideoStream::OpenCamera(_path, format.width, format.height, options);
    }
    // Infinity lies beyond the time of every frame, however long the camera has run.
    double StreamTime(double) const override { return std::numeric_limits<double>::infinity(); }

    const std::string _path;
};

std::vector<std::string> DevicePaths() {
    std::vector<std::string> paths;
    for (int number = 0; number < kDeviceNumbers; ++number) {
        std::string path = "/dev/video" + std::to_string(number);
        if (access(path.c_str(), F_OK) == 0) paths.push_back(std::move(path));
    }
    return paths;
}

/// Codecs and a webcam's metadata have video device files too.
bool CapturesPictures(const std::string& path) {
    v4l2_capability capability{};
    // `device_caps` describes this one file, whereas `capabilities` would cover all files of the
    // same hardware.
    return DeviceFile(path).Control(VIDIOC_QUERYCAP, &capability) && (capability.device_caps & V4L2_CAP_VIDEO_CAPTURE);
}

}  // namespace

bool V4l2Cameras::AnyUsable() {
    return !V4l2Cameras().Devices().empty();
}

// One file that can be read and written is enough, even if Devices would leave it out. With no
// files at all there is nothing to be refused, so the answer is true.
Task<bool> V4l2Cameras::RequestPermission() {
    const auto paths = DevicePaths();
    for (const auto& path : paths) {
        if (access(path.c_str(), R_OK | W_OK) == 0) co_return true;
    }
    co_return paths.empty();
}

// Asking for the capabilities needs an open file, so a webcam that this user may not open is
// missing from the list.
std::vector<std::shared_ptr<CameraDevice>> V4l2Cameras::Devices() {
    std::vector<std::shared_ptr<CameraDevice>> devices;
    for (const auto& path : DevicePaths()) {
        if (CapturesPictures(path)) devices.push_back(std::make_shared<Webcam>(path));
    }
    return devices;
}

}  // namespace Mirrorling
