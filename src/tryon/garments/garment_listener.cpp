#include "engine/scene/engine_event.h"
#include "tryon/garment_events.h"

namespace Vorn::VTO {

/// Lets content act on the garments that any of several channels raise as their primary.
class GarmentListener final : public SceneComponent {
public:
    static void Describe(Type<GarmentListener>& type) {
        type.Field("channels", &GarmentListener::channels).Field("onPrimary", &GarmentListener::onPrimary);
    }

private:
    void OnStart() override {
        for (const Ref<TransformChannel>& channel : channels) {
            channel->OnPrimaryEvent.Add(this, [this](const Ref<Transform>& garment) { onPrimary(garment); });
        }
    }

    std::vector<Ref<TransformChannel>> channels;
    EngineEvent<Ref<Transform>> onPrimary;
};

MIRRORLING_REGISTER(GarmentListener);

}  // namespace Vorn::VTO
