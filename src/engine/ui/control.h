#pragma once

#include "engine/scene/engine_event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_component.h"

namespace Mirrorling {

/// Something that the user operates. One that is not interactable is drawn faint and ignores touches.
class Control : public UiComponent, public PressHandler {
public:
    static void Describe(Type<Control>& type);

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    void Affect(UiState& state) override;
    /// At least a fingertip wide and high.
    Rect TouchArea() override;

private:
    bool interactable = true;
};

}  // namespace Mirrorling
