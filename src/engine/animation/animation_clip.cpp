/*
 * Registers a loader for `.clip` files, which parses the text as a score and wraps the resulting
 * motion in an `AnimationClip`.
 */
#include "engine/animation/animation_clip.h"

#include "core/files.h"
#include "engine/animation/score_parser.h"
#include "engine/content/asset_library.h"

namespace Mirrorling {
namespace {

Ref<DataAsset> LoadClip(const ContentFile& file, AssetLibrary&) {
    return Create<AnimationClip>(Motion(ParseScore(ReadText(file.path), file.name)));
}

MIRRORLING_FILE_LOADER(".clip", LoadClip);

}  // namespace
}  // namespace Mirrorling
