/*
 * Registers the popup settings and their registry, and lists the fields that content can fill in
 * under their names.
 */
#include "framework/assets/bottom_popup_settings.h"

#include "core/maths_coding.h"

namespace Mirrorling {

MIRRORLING_REGISTER(BottomPopupSettings);
MIRRORLING_REGISTER(BottomPopupSettingsRegistry);

// The buttons have a description of their own, since the popup's "buttons" field is a list of this
// nested type.
void BottomPopupSettings::ButtonData::Describe(Type<ButtonData>& type) {
    type.Field("id", &ButtonData::id).Field("fill", &ButtonData::fill).Field("corner", &ButtonData::corner);
    type.Field("text", &ButtonData::text).Field("textColor", &ButtonData::textColor);
    type.Field("icon", &ButtonData::icon).Field("iconColor", &ButtonData::iconColor);
}

void BottomPopupSettings::Describe(Type<BottomPopupSettings>& type) {
    using Self = BottomPopupSettings;
    type.Field("title", &Self::title).Field("body", &Self::body).Field("bodyAlignment", &Self::bodyAlignment);
    type.Field("buttonsLayout", &Self::buttonsLayout).Field("alignButtonsContent", &Self::alignButtonsContent);
    type.Field("buttons", &Self::buttons);
}

}  // namespace Mirrorling
