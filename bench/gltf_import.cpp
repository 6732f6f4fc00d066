// A sample avatar from bytes to validated meshes and decoded images, against Assimp and stb on the same bytes.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <assimp/Importer.hpp>

#include "core/files.h"
#include "engine/gltf/gltf_file.h"
#include "figure.h"

using namespace Mirrorling;

namespace {

// Does the same job in two steps: Assimp parses and validates the file, then stb decodes each
// embedded image. The importer owns the scene, so the textures must be read before it goes out of
// scope.
void ImportWithAssimp(const Bytes& model) {
    Assimp::Importer importer;
    const aiScene* scene =
        importer.ReadFileFromMemory(model.data(), model.size(), aiProcess_ValidateDataStructure, "glb");
    if (!scene) throw std::runtime_error(importer.GetErrorString());
    std::vector<stbi_uc*> images;
    for (const aiTexture* texture : std::span(scene->mTextures, scene->mNumTextures)) {
        int width = 0, height = 0;
        // For a compressed texture Assimp gives the size in bytes as mWidth, with an mHeight of 0.
        images.push_back(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(texture->pcData), texture->mWidth,
                                               &width, &height, nullptr, Bitmap::kChannels));
    }
    for (stbi_uc* image : images) stbi_image_free(image);
}

}  // namespace

int main() {
    // Read before the timing starts, so neither side pays for the disk.
    const Bytes model = ReadBytes(InstallFolder() + "/data/generated/people/default/model.glb");
    Bench::Compare(
        "gltf-import", 15, [&] { benchmark::DoNotOptimize(GltfFile(model).Read({})); },
        [&] { ImportWithAssimp(model); });
}
