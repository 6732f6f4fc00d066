#pragma name "UI/Ring"
#pragma blend premultiplied
#pragma cull off
#pragma depth off
#pragma property _Progress float 0
#pragma property _Thickness float 4
#pragma property _TrackAlpha float 0.2

#include "shaders/include/ui.glsl"

#ifdef FRAGMENT
vec4 Shade() {
    float radius = min(vShape.x, vShape.y) - _Thickness * 0.5 - 0.5;
    float ring = Coverage(abs(length(vLocal) - radius) - _Thickness * 0.5);
    return vec4(1.0, 1.0, 1.0, ring * mix(_TrackAlpha, 1.0, SweepCoverage(_Progress)));
}
#endif
