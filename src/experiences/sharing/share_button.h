#pragma once

#include "engine/ui/button.h"
#include "experiences/recording/record_button.h"
#include "experiences/sharing/share_events.h"

namespace Vorn::Recorder {

/// Opens and closes a row of ways to share. While the recording started from that row runs, it counts down and stops
/// it.
class ShareButton final : public CountdownButton {
public:
    static void Describe(Type<ShareButton>& type);

    void OnPointerDown(const PointerEvent&) override;

private:
    void OnStart() override;
    void ShareLink();
    void ShowLook(bool recording) override;

    Ref<SceneObject> _shareButtons;
    Ref<Button> _recButton;
    Ref<Button> _linkButton;
    Ref<ShareEvents> _shareEvents;
};

}  // namespace Vorn::Recorder
