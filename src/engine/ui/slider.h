#pragma once

#include "engine/ui/control.h"

namespace Mirrorling {

class Image;

/// A value within a range, shown by a handle that travels across its parent and by a filled image. With `readOnly` it
/// is a gauge.
class Slider final : public Control, public DragHandler {
public:
    static void Describe(Type<Slider>& type);

    float GetValue() const { return value; }
    /// Clamps to the range.
    void SetValue(float newValue);

    void OnPointerDown(const PointerEvent& event) override { Follow(event); }
    void OnDrag(const PointerEvent& event) override { Follow(event); }
    void Arrange() override;

    EngineEvent<float> onValueChanged;

private:
    void Follow(const PointerEvent& event);

    float minValue = 0, maxValue = 1, value = 0;
    bool vertical = false;
    bool readOnly = false;
    Ref<UiRect> handle;
    Ref<Image> fill;
};

}  // namespace Mirrorling
