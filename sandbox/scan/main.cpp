/*
 * Builds the scan's assets under `app/scan` of the output folder: sounds, outlines, models and
 * face geometry. Sounds and pictures are generated, while the rest is copied or unpacked from the
 * package folder. The first exception stops the run with a message and exit code 1, and files
 * already written stay.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "face_geometry.h"
#include "outlines.h"
#include "sounds.h"

namespace {

namespace fs = std::filesystem;
using namespace Mirrorling;

constexpr std::pair<const char*, const char*> kModels[] = {
    {"face/face_detection_short_range.tflite", "face_detection.tflite"},
    {"pose/pose_solution_packed_assets.data", "pose_detection.tflite"},
    {"pose/pose_landmark_lite.tflite", "pose_landmark.tflite"},
};

constexpr const char* kFaceMesh = "mesh/face_mesh_solution_packed_assets";

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Turning exceptions on after opening also reports a failed open, because the call throws if
    // the stream has already failed.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    // Closing here lets a failed final flush throw; the destructor would hide it.
    file.close();
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: build_scan OUTPUT_FOLDER NPM_FOLDER");
    const fs::path output = fs::path(argv[1]) / "app/scan";
    for (const auto& [name, sound] : MakeScanSounds()) Write(output / (name + ".wav"), EncodeWave(sound));
    for (const auto& [name, picture] : DrawScanOutlines()) Write(output / (name + ".png"), EncodePng(picture));
    // `copy_file` creates no folders, unlike `Write`. It also throws when the target exists, so
    // the models must not be there yet.
    fs::create_directories(output / "models");
    for (const auto& [source, name] : kModels) fs::copy_file(fs::path(argv[2]) / source, output / "models" / name);
    const auto unpack = [&](std::string_view name) {
        const fs::path packed = fs::path(argv[2]) / kFaceMesh;
        return UnpackAsset(packed.string() + ".data", packed.string() + "_loader.js", name);
    };
    Write(output / "models/face_landmark.tflite", unpack("face_landmark.tflite"));
    const std::string geometry = FaceGeometryJson(unpack("geometry_pipeline_metadata_landmarks.binarypb"));
    Write(output / "models/face_geometry.json", {geometry.begin(), geometry.end()});
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "build_scan: %s\n", error.what());
    return 1;
}
