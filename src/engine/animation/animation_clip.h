#pragma once

#include "core/object.h"
#include "engine/animation/motion.h"

namespace Mirrorling {

/// What content gets for a `.clip` file.
class AnimationClip final : public DataAsset {
public:
    explicit AnimationClip(Motion motion) : _motion(std::move(motion)) {}

    const Motion& GetMotion() const { return _motion; }
    /// Seconds of one pass.
    float Length() const { return _motion.Length(); }

private:
    Motion _motion;
};

}  // namespace Mirrorling
