#include "engine/ui/graphic.h"
#include "framework/events/channels.h"

namespace Vorn::VTO {

/// Shows a garment's load progress as "_Progress" of the material of the graphic beside it.
class ProgressBar final : public SceneComponent {
public:
    static void Describe(Type<ProgressBar>& type) { type.Field("loadingFloatEvent", &ProgressBar::loadingFloatEvent); }

private:
    void OnStart() override {
        _material = GetComponent<Graphic>()->GetMaterial();
        loadingFloatEvent->OnEvent.Add(this, &ProgressBar::OnProgress);
    }

    void OnProgress(float progress) {
        if (progress >= 0) _material->SetFloat("_Progress", progress);
    }

    Ref<FloatObjectEvent> loadingFloatEvent;
    Ref<Material> _material;
};

MIRRORLING_REGISTER(ProgressBar);

}  // namespace Vorn::VTO
