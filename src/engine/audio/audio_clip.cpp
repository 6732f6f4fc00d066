/*
 * Registers the loader that turns a `.wav` file into an AudioClip; an exception from DecodeWave
 * passes on to the caller.
 */
#include "engine/audio/audio_clip.h"

#include "core/files.h"
#include "engine/content/asset_library.h"

namespace Mirrorling {
namespace {

Ref<DataAsset> LoadWave(const ContentFile& file, AssetLibrary&) {
    return Create<AudioClip>(DecodeWave(ReadBytes(file.path)));
}

MIRRORLING_FILE_LOADER(".wav", LoadWave);

}  // namespace
}  // namespace Mirrorling
