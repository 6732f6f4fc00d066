#pragma once

#include "core/object.h"
#include "engine/animation/human_rig.h"

namespace Mirrorling {

/// A rig as an asset. It finds its bones by name, so copies of a model share it.
class HumanoidAvatar final : public DataAsset {
public:
    /// Throws when the description is not that of a human.
    explicit HumanoidAvatar(HumanDescription description) : _rig(std::move(description)) {}

    const HumanRig& Rig() const { return _rig; }

private:
    HumanRig _rig;
};

}  // namespace Mirrorling
