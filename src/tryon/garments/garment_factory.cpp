/*
 * New garments get their animations and are made inactive as soon as they are announced.
 * SetUpClothAfterLoad later hides a shown garment for a frame, starts its animation and shows it
 * again. The list of appearing garments ties these steps together: the secondary of clothApply
 * takes a garment off it, and both the animation's callback and the resumed coroutine check it
 * before they act.
 */
#include "tryon/garments/garment_factory.h"

#include "core/clock.h"
#include "core/log.h"
#include "engine/render/renderer.h"

namespace Vorn::VTO {

MIRRORLING_REGISTER(GarmentFactory);

void GarmentFactory::Describe(Type<GarmentFactory>& type) {
    type.Field("clothAnimations", &GarmentFactory::clothAnimations).Field("clothApply", &GarmentFactory::clothApply);
    type.Field("clothTransformCreated", &GarmentFactory::clothTransformCreated);
    type.Method("SetUpClothAfterLoad", &GarmentFactory::SetUpClothAfterLoad);
}

void GarmentFactory::OnStart() {
    clothTransformCreated->OnEvent.Add(this, &GarmentFactory::AddAnimator);
    // A garment shown repeatedly can be listed more than once, and this takes out every entry.
    clothApply->OnSecondaryEvent.Add(this,
                                     [this](const Ref<Transform>& hidden) { std::erase(_appearing, hidden.Get()); });
}

void GarmentFactory::AddAnimator(Ref<Transform> garment) {
    garment->GetComponent<TesAnimator>()->Add(clothAnimations);
    garment->GetObject().SetActive(false);
}

bool GarmentFactory::IsStillOn(Transform* garment) const {
    return garment && std::find(_appearing.begin(), _appearing.end(), garment) != _appearing.end();
}

Routine<> GarmentFactory::SetUpClothAfterLoad(Ref<Transform> garment) {
    if (!garment->GetObject().IsActiveSelf() || !garment->GetObject().GetComponentInChildren<Renderer>()) co_return;
    garment->GetObject().SetActive(false);
    // Must come before the animation and the wait, since both give up on a garment that isn't
    // listed.
    _appearing.push_back(garment);

    garment->GetComponent<TesAnimator>()->Play("Appear", [self = Ref<GarmentFactory>(this), garment] {
        if (!self || !self->IsStillOn(garment)) return;
        self->clothApply->InvokePrimary(garment);
        Log::Message("{:.2f} VTO: GarmentFactory: SetUpClothAfterLoad: Garment {} visible", Clock::Now(),
                     garment->Name());
    });

    co_await NextFrame();
    // Without this check, a garment taken off during the wait would be made active again.
    if (!IsStillOn(garment)) co_return;
    garment->GetObject().SetActive(true);
    Log::Message("{:.2f} VTO: GarmentFactory: SetUpClothAfterLoad: Garment {} active", Clock::Now(), garment->Name());
}

}  // namespace Vorn::VTO
