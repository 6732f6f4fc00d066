/*
 * Shows the build version, the frame rate and the heap figures in labels. StartDebug writes the
 * version once and starts a routine that refreshes the other figures at a fixed interval until the
 * frame rate label is gone. The upload request stands apart from the overlay and shares the build
 * manifest lookup with it: without a manifest it ends before any request is made.
 */
#include "shell/devtools/debug_console_creator.h"

#include <fmt/core.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>

#include "core/build_manifest.h"
#include "core/clock.h"
#include "core/json.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/label.h"
#include "framework/editions/customization_pre_build_settings.h"
#include "framework/web/requests.h"

namespace Mirrorling {
namespace {

constexpr double kRefreshSeconds = 0.5;
constexpr std::size_t kMegabyte = 1048576;
constexpr std::size_t kShownCommitLength = 8;

std::string Environment(const char* name) {
    // getenv returns null for an unset variable, and a string must not be built from null, so
    // unset and empty look the same to callers.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

MIRRORLING_REGISTER(DebugConsoleCreator);

void DebugConsoleCreator::Describe(Type<DebugConsoleCreator>& type) {
    using Self = DebugConsoleCreator;
    type.Field("_debugConsoleTemplate", &Self::_debugConsoleTemplate);
    type.Field("_verText", &Self::_verText).Field("_fpsText", &Self::_fpsText);
    type.Field("_usedMemText", &Self::_usedMemText).Field("_reservedMemText", &Self::_reservedMemText);
    type.Method("StartDebug", &Self::StartDebug);
}

void DebugConsoleCreator::OnCreate() {
    Destroy(&GetObject());
}

void DebugConsoleCreator::StartDebug() {
    SceneManager::Current().KeepAcrossScenes(GetObject());
    Instantiate(*_debugConsoleTemplate);
    _verText->SetText(
        fmt::format("Version: {}\n{} prod", VersionFromJSON(), CustomizationPreBuildSettings::AppVersion()));
    ShowStatistics();
}

Routine<> DebugConsoleCreator::ShowStatistics() {
    // The label reference is also the stop signal. It is tested after each delay, before any label
    // is written.
    while (_fpsText) {
        const struct mallinfo2 heap = mallinfo2();
        // A frame of 0.03 s gives 33.3 and shows 33. A delta of zero would divide by zero, so it
        // shows 0.
        _fps = Clock::Delta() > 0 ? std::trunc(1 / Clock::Delta()) : 0;
        _fpsText->SetText(fmt::format("FPS: {}", _fps));
        // Blocks that malloc maps directly are counted in hblkhd and not in the arena figures, so
        // they are added to both sums. The division drops fractions: 1572864 bytes show as 1Mb.
        _usedMemText->SetText(fmt::format("Used mem: {}Mb", (heap.uordblks + heap.hblkhd) / kMegabyte));
        _reservedMemText->SetText(fmt::format("Reserved mem: {}Mb", (heap.arena + heap.hblkhd) / kMegabyte));
        co_await Delay(kRefreshSeconds);
    }
}

std::string DebugConsoleCreator::VersionFromJSON() {
    const auto manifest = CloudBuildManifestData::Load();
    // A commit id shorter than the limit is kept whole. Build "57" with commit "0123456789ab"
    // gives "57 01234567".
    return manifest ? manifest->buildNumber + " " + manifest->scmCommitId.substr(0, kShownCommitLength)
                    : "Editor build";
}

Task<> DebugConsoleCreator::UploadRemoteContent(std::string /*exportPath*/) {
    if (!CloudBuildManifestData::Load()) co_return;
    const Value body =
        Value::Map({{"fnames", Value::List({"string.zip"})}, {"bucket_type", "vfr"}, {"storage", "aws"}});
    co_await Requests::Post("https://" + Environment("VORN_URL") + "/v2/admin/s3/upload", Json::Write(body),
                            {"Authorization", "Bearer " + Environment("VORN_TOKEN")});
}

}  // namespace Mirrorling
