#pragma once

#include <optional>
#include <string>

#include "core/type.h"

namespace Mirrorling {

/// What a build service says of the build, in the file "build_manifest.json" that it ships with the app.
struct CloudBuildManifestData {
    static void Describe(Type<CloudBuildManifestData>& type);

    /// Nothing for a developer's own build.
    static std::optional<CloudBuildManifestData> Load();

    std::string scmCommitId, scmBranch, buildNumber, buildStartTime, projectId, bundleId, engineVersion, xcodeVersion,
        cloudBuildTargetName;
};

}  // namespace Mirrorling
