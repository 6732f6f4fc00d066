/*
 * Builds two garment records from configured ids and raises them as put on, one on the torso
 * channel and one on the legs channel.
 */
#include "tryon/garments/catalogue.h"

namespace Vorn {

/// Presets a top and bottoms by their ids. The try-on puts them on when it next opens.
class SelectGarments final : public SceneComponent {
public:
    static void Describe(Type<SelectGarments>& type) {
        type.Field("torsoId", &SelectGarments::torsoId).Field("legsId", &SelectGarments::legsId);
        type.Field("torso", &SelectGarments::torso).Field("legs", &SelectGarments::legs);
        type.Method("Invoke", &SelectGarments::Invoke);
    }

    // Raises the record channels only; no transform or model goes with them.
    void Invoke() {
        torso->InvokePrimary(Preset("torso", torsoId));
        legs->InvokePrimary(Preset("legs", legsId));
    }

private:
    // Makes a new record on each call. Records are compared by identity, so two calls with the
    // same id give two different garments to the channels.
    static VTO::GarmentRecord Preset(const std::string& placement, const std::string& id) {
        return std::make_shared<VTO::Properties>(VTO::Properties{
            .id = id, .size = "0", .placement = placement, .type = std::string(VTO::kEmptyType), .model = "0"});
    }

    std::string torsoId, legsId;
    Ref<VTO::TorsoPropertiesSelectEvent> torso;
    Ref<VTO::LegsPropertiesSelectEvent> legs;
};

MIRRORLING_REGISTER(SelectGarments);

}  // namespace Vorn
