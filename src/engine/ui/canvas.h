#pragma once

#include "engine/ui/ui_component.h"

namespace Mirrorling {

/// Shows the objects below it over the cameras' picture. Disabling it hides them and leaves them running.
class Canvas final : public UiComponent {
public:
    static void Describe(Type<Canvas>& type);

    /// Higher orders are drawn later and touched first. A canvas inside another adds its order to that one's.
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }

    void Affect(UiState& state) override;

private:
    void OnCreate() override;

    int sortOrder = 0;
};

/// Fades and locks an object and all below it. What is fully transparent takes no touches.
class UiGroup final : public UiComponent {
public:
    static void Describe(Type<UiGroup>& type);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// When off, touches pass through to what lies behind.
    bool BlocksTouches() const { return blocksTouches; }
    void SetBlocksTouches(bool value) { blocksTouches = value; }

    void Affect(UiState& state) override;

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksTouches = true;
};

/// Cuts the objects below it to its rectangle.
class Mask final : public UiComponent {
public:
    static void Describe(Type<Mask>& type);

    void AffectChildren(UiState& state) override;

private:
    float radius = 0;
    Vec2 fade;  // the widths over which the children fade out towards the edges
};

}  // namespace Mirrorling
