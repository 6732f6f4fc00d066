// A downloaded model of 100 MB is written and zipped as an export does it, while frames run at 60 a second. The
// reference is the zip command at the same level, on the file that is already there. Goal: at most 1.25 times as long.

#include <fmt/core.h>

#include <cstdlib>
#include <thread>

#include "core/settings.h"
#include "export/files/export_files.h"
#include "figure.h"
#include "support/test_app.h"

namespace {

using namespace Mirrorling;
using namespace Vorn::GamesExport;

constexpr std::size_t kBytes = 100'000'000;
constexpr int kRounds = 3;

/// A real avatar's meshes and textures over and over. The copies lie too far apart for deflate to notice.
Bytes LargeModel() {
    const Bytes avatar = ReadBytes(Folders::Current().streaming + "/people/default/model.glb");
    Bytes model;
    while (model.size() < kBytes) model.insert(model.end(), avatar.begin(), avatar.end());
    model.resize(kBytes);
    return model;
}

}  // namespace

int main() {
    TestApp app;
    std::vector<Bytes> downloads(kRounds, LargeModel());

    const auto ours = [&] {
        const Task<std::string> packing = ShareGameExport::PackAndSaveZip(std::move(downloads.back()), "model.glb");
        downloads.pop_back();
        while (!packing.IsDone()) {
            std::this_thread::sleep_for(std::chrono::duration<double>(TestApp::kFrameSeconds));
            app.Step();
        }
        packing.Result();
    };
    const auto reference = [&] {
        const std::string zip = app.DataFolder() + "/reference.zip";
        RemovePath(zip);
        const std::string command =
            fmt::format("zip -q -6 -j '{}' '{}/model.glb'", zip, ShareGameExport::TempPackingFolder());
        if (std::system(command.c_str()) != 0) std::exit(1);
    };
    Bench::Compare("export-pack", kRounds, ours, reference);
}
