/*
 * Each request claims its own slot in the provider's list and updates it once a frame, and every
 * update sends the mean of the list to the callback set at that moment. The importer and its base
 * hold the same provider, so the importer can swap the callback while the base downloads.
 */
#include "tryon/garments/cloth_gltf_import.h"

#include <numeric>

namespace Vorn::VTO {

DownloadProvider::Result CustomDownloadProvider::Request(std::string url) {
    const std::size_t slot = progresses.size();
    progresses.push_back(0);
    const auto download = std::make_shared<AwaitableDownloadWithProgress>(url, LocalFiles::Refuse);
    while (download->IsRunning()) {
        Report(slot, download->Progress());
        co_await NextFrame();
    }
    Report(slot, 1);
    co_return download;
}

float CustomDownloadProvider::Sum() const {
    // Finished files stay in the mean: one file at 1 gives 1, and a second one starting brings it
    // to (1 + 0) / 2 = 0.5.
    return progresses.empty() ? 0 : std::reduce(progresses.begin(), progresses.end()) / float(progresses.size());
}

void CustomDownloadProvider::Report(std::size_t slot, float progress) {
    progresses[slot] = progress;
    if (OnProgressUpdate) OnProgressUpdate(Sum());
}

Ref<Material> ClothMaterialGenerator::GetDefaultMaterial() {
    return Create<Material>(Shader::Find(shaderName));
}

ClothGltfImport::ClothGltfImport(std::string url, std::shared_ptr<CustomDownloadProvider> provider,
                                 std::unique_ptr<ClothMaterialGenerator> generator)
    : GltfImport(provider, std::move(generator)), _url(std::move(url)), progressProvider(std::move(provider)) {}

}  // namespace Vorn::VTO
