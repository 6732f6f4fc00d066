#pragma once

#include "engine/remote/content_reference.h"
#include "framework/events/root_data_asset.h"

namespace Mirrorling {

class AnimationClip;
class Texture;

/// One animation of the catalogue. The asset's name is the address of its clip in the downloadable content.
class AnimationSettings final : public NestedDataAsset {
public:
    static void Describe(Type<AnimationSettings>& type);

    int id = 0;
    std::string type;  ///< The picker groups by it.
    Ref<Texture> icon;
    std::string engTitle;
    std::string rusTitle;
    ContentReference animReference;
    bool applyRootMotion = false;

    /// Empty until it has been loaded once; then kept for the run.
    Ref<AnimationClip> Clip;
};

/// The catalogue, in the order of the picker.
class AnimationSettingsRegistry final : public RootDataAsset {
public:
    std::vector<Ref<AnimationSettings>> Animations() const { return NestedOf<AnimationSettings>(); }
};

}  // namespace Mirrorling
