/*
 * Connects content to a shared sheet: each component picks settings, has the sheet created from
 * them, and then listens for its buttons or, for a rich text link, just opens it. The settings
 * come from a registry by id, from a single field, or from a list by the link's index.
 */
#include "ui/popups/popup_openers.h"

#include "core/log.h"
#include "engine/ui/label.h"
#include "ui/widgets/links.h"

namespace Mirrorling {

MIRRORLING_REGISTER(ButtonEventsForBottomPopUp);
MIRRORLING_REGISTER(ShowPopup);
MIRRORLING_REGISTER(RichTextPopupLink);

void ButtonEventsForBottomPopUp::PopupEvents::Describe(Type<PopupEvents>& type) {
    type.Field("id", &PopupEvents::id).Field("popEvents", &PopupEvents::popEvents);
    type.Field("openEvents", &PopupEvents::openEvents);
}

void ButtonEventsForBottomPopUp::Describe(Type<ButtonEventsForBottomPopUp>& type) {
    using Self = ButtonEventsForBottomPopUp;
    type.Field("popup", &Self::popup).Field("registry", &Self::registry).Field("popEvents", &Self::popEvents);
    type.Method("Subscribe", &Self::Subscribe);
}

// Both lookups come before the sheet is touched, so an unknown id logs a warning and neither opens
// a sheet nor raises an event. If two entries share an id, the first one counts.
void ButtonEventsForBottomPopUp::Subscribe(const std::string& id) {
    const auto entry = std::ranges::find(popEvents, id, &PopupEvents::id);
    if (entry == popEvents.end()) return Log::Warning("Can't find events for popup {}", id);
    const Ref<BottomPopupSettings> settings = registry->FindNested<BottomPopupSettings>(id);
    if (!settings) return Log::Warning("Can't find popup settings {}", id);

    popup->CreatePopup(settings);
    // The listener holds its own copy of the event, so it doesn't depend on the entry staying in
    // the list.
    popup->OnButtonClick.Add(this, [event = entry->popEvents](const std::string& button) { event.Invoke(button); });
    entry->openEvents.Invoke(id);
}

void ShowPopup::Describe(Type<ShowPopup>& type) {
    type.Field("_bottomPopup", &ShowPopup::_bottomPopup).Field("popupSettings", &ShowPopup::popupSettings);
    type.Field("_onPopupButtonClick", &ShowPopup::_onPopupButtonClick).Method("Show", &ShowPopup::Show);
}

void ShowPopup::Show() {
    _bottomPopup->CreatePopup(popupSettings);
    _bottomPopup->OnButtonClick.Add(this, [this] { _onPopupButtonClick.Invoke(); });
}

void RichTextPopupLink::Describe(Type<RichTextPopupLink>& type) {
    type.Field("_popupSettings", &RichTextPopupLink::_popupSettings).Field("_popup", &RichTextPopupLink::_popup);
}

void RichTextPopupLink::OnPointerClick(const PointerEvent& event) {
    Label& label = *GetComponent<Label>();
    Log::Message("Link clicked: {}", label.Text());
    // The list's size bounds the index: with three settings, the ids 0 to 2 open a sheet, and 3
    // only logs a warning.
    if (const auto index = LinkIndexAt(label, event.position, _popupSettings.size())) {
        _popup->CreatePopup(_popupSettings[*index]);
    }
}

}  // namespace Mirrorling
