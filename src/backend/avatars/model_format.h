#pragma once

#include "backend/namespaces.h"

namespace Vorn::AvatarsSDK {

/// The forms in which an avatar can be had. `VornAvatar::Format` gives their names on the wire.
enum class ModelFormat {
    Dae,
    Fbx,
    Glb,
    Vto,
    UndressedGlb,
    UndressedVto,
    Usdz,
    CC3Zip,
    CC3Fbx,
    CC3Glb,
    MetaHumanZip,
    GlbExport,
};

}  // namespace Vorn::AvatarsSDK
