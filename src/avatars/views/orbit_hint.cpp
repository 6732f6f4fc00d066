/*
 * Turns an animation's progress into the hint's alpha or its place on screen. Moves are worked out
 * from `startPosition` and not from the current place, so progress may repeat or jump. Both
 * directions set the whole position, so the latest call wins.
 */
#include "avatars/views/orbit_hint.h"

namespace Vorn::OrbitView {
namespace {

constexpr float kSwipeLength = 120;  // UI units

}  // namespace

MIRRORLING_REGISTER(OrbitHint);

void OrbitHint::Describe(Type<OrbitHint>& type) {
    type.Field("orbitHint", &OrbitHint::orbitHint).Field("startPosition", &OrbitHint::startPosition);
    type.Field("Progress", &OrbitHint::_progress);
    type.Method("AlphaFade", &OrbitHint::AlphaFade);
    type.Method("HorizontalMove", &OrbitHint::HorizontalMove).Method("VerticalMove", &OrbitHint::VerticalMove);
}

void OrbitHint::AlphaFade(float progress) {
    orbitHint->GetComponent<UiGroup>()->SetAlpha(progress);
}

void OrbitHint::HorizontalMove(float progress) {
    // 0.25 lies 30 units along the swipe, and 1.2 is held at the full 120.
    orbitHint->SetAnchoredPosition(startPosition + Vec2(kSwipeLength, 0) * Clamp01(progress));
}

void OrbitHint::VerticalMove(float progress) {
    orbitHint->SetAnchoredPosition(startPosition + Vec2(0, -kSwipeLength) * Clamp01(progress));
}

}  // namespace Vorn::OrbitView
