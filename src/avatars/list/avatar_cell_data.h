#pragma once

#include <string>

#include "avatars/namespaces.h"
#include "core/task.h"

namespace Mirrorling {

class Texture;
class Transform;

/// One entry of the avatar list.
struct AvatarCellData {
    enum class AvatarState { Fail, Ready, Linked, Upload, Processing };

    AvatarState state = AvatarState::Ready;
    /// Empty while the list has only heard of the avatar's state.
    Ref<AvatarConfiguration> config;
    Ref<Transform> transform;
    Ref<GltfCustomAsset> asset;

    std::string imageUrl;
    Ref<Texture> preview;
    /// Outlives the cell that started it, so that redrawing the list doesn't fetch a preview twice.
    Task<Ref<Texture>> previewLoad;
};

}  // namespace Mirrorling
