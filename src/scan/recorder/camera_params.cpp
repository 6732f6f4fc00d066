#include "scan/recorder/camera_params.h"

#include "core/app_run.h"
#include "core/files.h"
#include "core/json.h"
#include "core/settings.h"
#include "platform/camera/camera_information.h"

namespace Vorn::CameraIntrinsic {
namespace {

constexpr const char* kManifestFile = "/build_manifest.json";

CameraCharacteristics WithoutOptics() {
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

void CloudBuildManifestData::Describe(Type<CloudBuildManifestData>& type) {
    type.Field("scmCommitId", &CloudBuildManifestData::scmCommitId)
        .Field("buildNumber", &CloudBuildManifestData::buildNumber);
}

std::string AppVersion::VersionFromJSON() {
    const std::string path = Folders::Current().streaming + kManifestFile;
    if (!FileExists(path)) return "Editor build";
    const auto manifest = Json::Read<CloudBuildManifestData>(ReadText(path), path);
    return manifest.buildNumber + " " + manifest.scmCommitId;
}

void AndroidCamera::Initialize() {
    CameraInformation information;
    information.Init(Service<Cameras>());
    for (int index = 0; index < information.GetCameraNum(); ++index) {
        if (!information.IsFrontDirection(index)) continue;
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
    CameraCharacteristics record = known ? *known : WithoutOptics();
    record.bodyType = bodyType;
    WriteFile(path + "/camera_parameters.json", Json::WriteRecord(record));
}

}  // namespace Vorn::CameraIntrinsic
