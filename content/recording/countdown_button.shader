// A round button with its sprite in the middle. While it records it changes colour, and a ring fills along its edge.
#pragma name "UI/CountdownButton"
#pragma blend premultiplied
#pragma cull off
#pragma depth off
#pragma property _Progress float 0
#pragma property _Click float 0
#pragma property _RestColor color 1 1 1 1
#pragma property _RecordingColor color 1 0 0 1
#pragma property _IconColor color 0 0 0 1

#include "shaders/include/ui.glsl"

#ifdef FRAGMENT
const float kRingInset = 3.5;
const float kRingHalfWidth = 1.5;

vec4 Shade() {
    float ring = Coverage(abs(length(vLocal) - vShape.x + kRingInset) - kRingHalfWidth);
    float marks = max(SpriteColor().a, _Click * ring * mix(0.3, 1.0, SweepCoverage(_Progress)));
    return Over(vec4(mix(_IconColor.rgb, vec3(1.0), _Click), marks), mix(_RestColor, _RecordingColor, _Click));
}
#endif
