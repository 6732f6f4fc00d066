#pragma once

#include "engine/ui/canvas.h"

namespace Vorn::OrbitView {

/// Moves and fades the picture of a swiping finger, for value animations that run from 0 to 1.
class OrbitHint final : public SceneComponent {
public:
    static void Describe(Type<OrbitHint>& type);

    /// Where those animations start.
    float Progress() const { return _progress; }
    void AlphaFade(float progress);
    void HorizontalMove(float progress);
    void VerticalMove(float progress);

private:
    Ref<UiRect> orbitHint;  // has a `UiGroup`
    Vec2 startPosition;
    float _progress = 0;
};

}  // namespace Vorn::OrbitView
