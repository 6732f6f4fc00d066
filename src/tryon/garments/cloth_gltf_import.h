#pragma once

#include "avatars/cache/custom_download_provider.h"
#include "avatars/loading/avatar_gltf_material_generator.h"
#include "engine/gltf/gltf_import.h"

namespace Vorn::VTO {

using Avatars::AwaitableDownloadWithProgress;
using Avatars::ProgressCallback;

/// Downloads a garment's files, and reports the mean progress of all that it has ever started.
class CustomDownloadProvider final : public DownloadProvider {
public:
    Result Request(std::string url) override;
    float Sum() const;

    ProgressCallback OnProgressUpdate;

private:
    void Report(std::size_t slot, float progress);

    std::vector<float> progresses;
};

/// Fills in the properties of an avatar's material, on a material of the cloth shader.
class ClothMaterialGenerator final : public Avatars::AvatarGltfMaterialGenerator {
public:
    explicit ClothMaterialGenerator(std::string shaderName) : shaderName(std::move(shaderName)) {}

    Ref<Material> GetDefaultMaterial() override;

private:
    std::string shaderName;
};

/// The importer of one garment's URL, which all garment objects of that URL share.
class ClothGltfImport final : public GltfImport {
public:
    ClothGltfImport(std::string url, std::shared_ptr<CustomDownloadProvider> provider,
                    std::unique_ptr<ClothMaterialGenerator> generator);

    /// Empty for a placeholder.
    const std::string& Url() const { return _url; }
    void SetOnProgress(ProgressCallback progress) { progressProvider->OnProgressUpdate = std::move(progress); }

private:
    std::string _url;
    std::shared_ptr<CustomDownloadProvider> progressProvider;
};

}  // namespace Vorn::VTO
