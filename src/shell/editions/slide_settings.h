#pragma once

#include "engine/remote/content_reference.h"
#include "engine/scene/engine_event.h"
#include "engine/ui/sprite.h"
#include "framework/events/root_data_asset.h"

namespace Vorn::ostrel {

enum class CameraPos { Close, Far };

/// One page of a partner's slide show. Its icons come from the first list that isn't empty: clips, garments, pictures.
class SlideSettings final : public NestedDataAsset {
public:
    static void Describe(Type<SlideSettings>& type);

    std::string title;
    std::string body;
    bool isRightToLeft = false;
    std::vector<Sprite> icons;  ///< With clips, one for each.
    std::vector<ContentReference> animClips;
    std::vector<std::string> clothIds;  ///< Names of garment models.
    CameraPos cameraPos = CameraPos::Close;
    bool needButton = false;
    EngineEvent<> OnChanged;
};

/// The slides, in the order in which they are shown.
class SlideSettingsRegistry final : public RootDataAsset {};

}  // namespace Vorn::ostrel

namespace Mirrorling {

/// Where the animation icons of the slides meet the timeline.
class OSTRELEvents final : public DataAsset {
public:
    CallbackList<ContentReference> OnChangeAnim;
};

}  // namespace Mirrorling
