/*
 * Loads the build service's manifest from the app's streaming folder into a record of plain texts,
 * whose JSON keys are spelled like its members.
 */
#include "core/build_manifest.h"

#include "core/files.h"
#include "core/json.h"
#include "core/settings.h"

namespace Mirrorling {

void CloudBuildManifestData::Describe(Type<CloudBuildManifestData>& type) {
    using Self = CloudBuildManifestData;
    type.Field("scmCommitId", &Self::scmCommitId).Field("scmBranch", &Self::scmBranch);
    // The build number is a text too, not a number.
    type.Field("buildNumber", &Self::buildNumber).Field("buildStartTime", &Self::buildStartTime);
    type.Field("projectId", &Self::projectId).Field("bundleId", &Self::bundleId);
    type.Field("engineVersion", &Self::engineVersion).Field("xcodeVersion", &Self::xcodeVersion);
    type.Field("cloudBuildTargetName", &Self::cloudBuildTargetName);
}

std::optional<CloudBuildManifestData> CloudBuildManifestData::Load() {
    const std::string path = Folders::Current().streaming + "/build_manifest.json";
    // A missing file is an expected case and gives nothing, so it is tested before any reading.
    if (!FileExists(path)) return std::nullopt;
    return Json::Read<CloudBuildManifestData>(ReadText(path), path);
}

}  // namespace Mirrorling
