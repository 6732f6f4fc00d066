#pragma once

#include "tryon/garment_events.h"
#include "ui/animation/tes_animator.h"

namespace Vorn::VTO {

/// Hides every new garment object and gives it its animations.
class GarmentFactory final : public SceneComponent {
public:
    static void Describe(Type<GarmentFactory>& type);

    /// Keeps a shown garment out of sight for one frame, in which it is fitted, and plays its "Appear" group.
    Routine<> SetUpClothAfterLoad(Ref<Transform> garment);

private:
    void OnStart() override;
    void AddAnimator(Ref<Transform> garment);
    bool IsStillOn(Transform* garment) const;

    std::vector<Ref<TesAnimationGroup>> clothAnimations;
    Ref<ClothTransformApplyEvent> clothApply;
    Ref<ClothTransformCreatedEvent> clothTransformCreated;

    /// Those that have not been taken off since they began to appear.
    std::vector<Ref<Transform>> _appearing;
};

}  // namespace Vorn::VTO
