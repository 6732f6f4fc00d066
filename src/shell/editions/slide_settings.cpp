/*
 * Makes the slide, its registry and the animation channel known to the object system by name, and
 * binds each slide field to the name it is described under, which need not follow a member's
 * renaming.
 */
#include "shell/editions/slide_settings.h"

namespace Vorn::ostrel {

MIRRORLING_REGISTER(SlideSettings);
MIRRORLING_REGISTER(SlideSettingsRegistry);
MIRRORLING_REGISTER(OSTRELEvents);

void SlideSettings::Describe(Type<SlideSettings>& type) {
    using Self = SlideSettings;
    type.Field("title", &Self::title).Field("body", &Self::body).Field("isRightToLeft", &Self::isRightToLeft);
    type.Field("icons", &Self::icons).Field("animClips", &Self::animClips).Field("clothIds", &Self::clothIds);
    type.Field("cameraPos", &Self::cameraPos).Field("needButton", &Self::needButton);
    type.Field("OnChanged", &Self::OnChanged);
}

}  // namespace Vorn::ostrel
