#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/type.h"

namespace Vorn::CameraIntrinsic {

/// The contents of camera_parameters.json, from which the backend learns how a scan video was taken.
struct CameraCharacteristics {
    static void Describe(Type<CameraCharacteristics>& type);

    float focalLength = 0;
    std::vector<float> physicalSize;
    std::vector<int> pixelArraySize;
    std::string deviceModel;
    std::string appVersion;
    bool wideEyesLastFrame = true;
    std::string bodyType = "auto";
};

struct AppVersion {
    /// The build number and the commit, or "Editor build" when the app ships without a manifest.
    static std::string VersionFromJSON();
};

/// The front camera as the platform describes it. One per app run.
struct AndroidCamera {
    /// Of several front cameras, the last one counts.
    void Initialize();

    std::optional<CameraCharacteristics> characteristics;
};

struct CameraParams {
    static void Initialize();
    /// Writes camera_parameters.json into the folder. Without a front camera its optics are zero and empty.
    static void SaveCameraParams(const std::string& path, const std::string& bodyType);
};

}  // namespace Vorn::CameraIntrinsic
