#pragma once

#include "core/callback_list.h"
#include "core/task.h"
#include "engine/scene/scene_object.h"
#include "framework/assets/bottom_popup_settings.h"

namespace Mirrorling {

class BottomPopupContainer;
class BottomPopupController;

/// A sheet that slides up with a title, a text and buttons. The content's `BottomSheet` template is one.
class BottomPopup final : public SceneComponent {
public:
    static void Describe(Type<BottomPopup>& type);

    /// Replaces whatever the sheet shows; there is no queue. Subscribe to `OnButtonClick` right after the call.
    void CreatePopup(Ref<BottomPopupSettings> settings);
    bool IsVisible() const { return _visible; }

    /// With the button's id, once the sheet has closed. `CreatePopup` drops the subscribers.
    CallbackList<std::string> OnButtonClick;
    /// An animation has ended. The subscribers are dropped when the sheet is emptied for new content.
    CallbackList<> OnAppear, OnHide, OnClose;

private:
    void OnStart() override;

    BottomPopupController& Controller() const;
    Routine<> Clear();
    Routine<> Show(Ref<BottomPopupSettings> settings, int request);
    Routine<> Answer(std::string id, int request);
    void OnAnimationDone(const std::string& id);

    Ref<BottomPopupContainer> container;
    bool _visible = false;
    int _latestRequest = 0, _answeredRequest = 0;
};

}  // namespace Mirrorling
