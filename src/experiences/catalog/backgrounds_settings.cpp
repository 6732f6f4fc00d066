/*
 * Registers the experience asset and the registry that lists such assets, and describes the stored
 * fields of one experience; the registry's entries are nested assets, so it describes none here.
 */
#include "experiences/catalog/backgrounds_settings.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(BackgroundsSettings);
MIRRORLING_REGISTER(BackgroundSettingsRegistry);

void BackgroundsSettings::Describe(Type<BackgroundsSettings>& type) {
    using Self = BackgroundsSettings;
    type.Field("engTitle", &Self::engTitle).Field("rusTitle", &Self::rusTitle).Field("icon", &Self::icon);
    type.Field("sceneInProject", &Self::sceneInProject).Field("topGarmentModel", &Self::topGarmentModel);
    type.Field("bottomGarmentModel", &Self::bottomGarmentModel).Field("allGarmentModel", &Self::allGarmentModel);
}

}  // namespace Vorn::Experiences
