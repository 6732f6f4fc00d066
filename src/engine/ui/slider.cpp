/*
 * Turns pointer positions into a value, and the value into a handle anchor and a fill amount.
 * Pointer input passes through `Follow` into `SetValue`, which stores and announces changes, while
 * `Arrange` only reads the value. `readOnly` blocks the pointer, not `SetValue`.
 */
#include "engine/ui/slider.h"

#include "engine/ui/image.h"

namespace Mirrorling {

MIRRORLING_REGISTER(Slider);

void Slider::Describe(Type<Slider>& type) {
    type.Extends<Control>();
    type.Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue).Field("value", &Slider::value);
    type.Field("vertical", &Slider::vertical).Field("readOnly", &Slider::readOnly);
    type.Field("handle", &Slider::handle).Field("fill", &Slider::fill);
    type.Field("onValueChanged", &Slider::onValueChanged).Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float newValue) {
    if (std::isnan(newValue)) return;
    // `std::clamp` needs ordered bounds, and `minValue` may be the larger one.
    newValue = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (std::exchange(value, newValue) != newValue) onValueChanged.Invoke(newValue);
}

void Slider::Follow(const PointerEvent& event) {
    if (readOnly || !IsInteractable()) return;
    const Rect area = GetRect().LocalRect();
    const Vec2 fraction = (GetRect().ToLocal(event.position) - area.Min()) / area.Size();
    SetValue(Lerp(minValue, maxValue, vertical ? fraction.y : fraction.x));
}

void Slider::Arrange() {
    // Equal ends would divide by zero. A range from 10 to 0 with the value 4 gives -6 / -10 = 0.6.
    const float fraction = maxValue == minValue ? 0 : Clamp01((value - minValue) / (maxValue - minValue));
    const Vec2 anchor = vertical ? Vec2(0.5f, fraction) : Vec2(fraction, 0.5f);
    if (handle) handle->SetAnchors(anchor, anchor);
    if (fill) fill->SetFillAmount(fraction);
}

}  // namespace Mirrorling
