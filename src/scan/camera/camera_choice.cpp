/*
 * Turns the camera setting into a set of cameras: two words are reserved, and other text is taken
 * as the source of a video file.
 */
#include "scan/camera/camera_choice.h"

#include "core/settings.h"
#include "platform/camera/file/video_file_camera.h"
#include "platform/camera/v4l2/v4l2_cameras.h"
#include "scan/camera/sample_camera.h"

namespace Mirrorling {
namespace {

std::unique_ptr<Cameras> Only(std::shared_ptr<CameraDevice> device) {
    return std::make_unique<FixedCameras>(std::vector{std::move(device)});
}

}  // namespace

std::unique_ptr<Cameras> ChooseCameras(bool mayUseWebcam) {
    std::string source = Settings::Current().Text("camera.source");
    // The webcams are probed only when nothing is set. An explicit "webcam" is followed even if
    // `mayUseWebcam` is false.
    if (source.empty()) source = mayUseWebcam && V4l2Cameras::AnyUsable() ? "webcam" : "sample";
    if (source == "webcam") return std::make_unique<V4l2Cameras>();
    if (source == "sample") return Only(SampleCamera::Shared());
    return Only(std::make_shared<VideoFileCamera>(source));
}

}  // namespace Mirrorling
