#pragma once

#include "engine/scene/engine_event.h"
#include "engine/ui/pointer.h"
#include "ui/popups/bottom_popup.h"

/// Components with which content opens a sheet.
namespace Mirrorling {

/// Opens the settings of a registry by name, and passes the pressed button's id to that name's event.
class ButtonEventsForBottomPopUp final : public SceneComponent {
public:
    using StringEvent = EngineEvent<std::string>;

    struct PopupEvents {
        static void Describe(Type<PopupEvents>& type);

        std::string id;
        StringEvent popEvents;
        /// With the id, as the sheet opens: for what its answer is to be about.
        StringEvent openEvents;
    };

    static void Describe(Type<ButtonEventsForBottomPopUp>& type);

    void Subscribe(const std::string& id);

private:
    Ref<BottomPopup> popup;
    Ref<BottomPopupSettingsRegistry> registry;
    std::vector<PopupEvents> popEvents;
};

/// Opens one sheet, and raises one event for any of its buttons.
class ShowPopup final : public SceneComponent {
public:
    static void Describe(Type<ShowPopup>& type);

    void Show();

private:
    Ref<BottomPopup> _bottomPopup;
    Ref<BottomPopupSettings> popupSettings;
    EngineEvent<> _onPopupButtonClick;
};

/// On a rich label: a tapped link opens the settings whose index is the link's id.
class RichTextPopupLink final : public SceneComponent, public PressHandler {
public:
    static void Describe(Type<RichTextPopupLink>& type);

    void OnPointerClick(const PointerEvent& event) override;

private:
    std::vector<Ref<BottomPopupSettings>> _popupSettings;
    Ref<BottomPopup> _popup;
};

}  // namespace Mirrorling
