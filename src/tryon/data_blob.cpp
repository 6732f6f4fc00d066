/*
 * Registers a loader that reads a ".dat" file whole into memory as an asset.
 */
#include "tryon/data_blob.h"

#include "engine/content/asset_library.h"

namespace Vorn::VTO {
namespace {

Ref<DataAsset> LoadBlob(const ContentFile& file, AssetLibrary&) {
    return Create<DataBlob>(ReadBytes(file.path));
}

}  // namespace

MIRRORLING_FILE_LOADER(".dat", LoadBlob);

}  // namespace Vorn::VTO
