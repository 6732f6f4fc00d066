/*
 * Holds the front camera's optics in state shared by the app run and writes them as JSON with each
 * recording's body type. Initialize must come before SaveCameraParams for the optics to reach the
 * record; otherwise the record is built from the device model and app version alone.
 */
#include "scan/recorder/camera_params.h"

#include "core/app_run.h"
#include "core/build_manifest.h"
#include "core/files.h"
#include "core/json.h"
#include "core/settings.h"
#include "platform/camera/camera_information.h"

namespace Vorn::CameraIntrinsic {
namespace {

CameraCharacteristics WithoutOptics() {
    // The fields not named here keep their defaults, so the focal length is 0 and both size lists
    // are empty.
    return {.deviceModel = DeviceModel(), .appVersion = AppVersion::VersionFromJSON()};
}

}  // namespace

void CameraCharacteristics::Describe(Type<CameraCharacteristics>& type) {
    type.Field("focalLength", &CameraCharacteristics::focalLength)
        .Field("physicalSize", &CameraCharacteristics::physicalSize)
        .Field("pixelArraySize", &CameraCharacteristics::pixelArraySize)
        .Field("deviceModel", &CameraCharacteristics::deviceModel)
        .Field("appVersion", &CameraCharacteristics::appVersion)
        .Field("wideEyesLastFrame", &CameraCharacteristics::wideEyesLastFrame)
        .Field("bodyType", &CameraCharacteristics::bodyType);
}

std::string AppVersion::VersionFromJSON() {
    const auto manifest = CloudBuildManifestData::Load();
    return manifest ? manifest->buildNumber + " " + manifest->scmCommitId : "Editor build";
}

void AndroidCamera::Initialize() {
    CameraInformation information;
    information.Init(Service<Cameras>());
    for (int index = 0; index < information.GetCameraNum(); ++index) {
        if (!information.IsFrontDirection(index)) continue;
        // Each front camera starts a fresh record, so values of two cameras never mix.
        characteristics = WithoutOptics();
        characteristics->focalLength = information.GetCameraFocalLength(index);
        characteristics->physicalSize = information.GetSensorInfoPhysicalSize(index);
        characteristics->pixelArraySize = information.GetSensorInfoPixelArraySize(index);
    }
}

void CameraParams::Initialize() {
    AppState<AndroidCamera>().Initialize();
}

void CameraParams::SaveCameraParams(const std::string& path, const std::string& bodyType) {
    const auto& known = AppState<AndroidCamera>().characteristics;
    // A copy, so that one recording's body type doesn't stay in the shared state and turn up in
    // the next.
    CameraCharacteristics record = known ? *known : WithoutOptics();
    record.bodyType = bodyType;
    WriteFile(path + "/camera_parameters.json", Json::WriteRecord(record));
}

}  // namespace Vorn::CameraIntrinsic
