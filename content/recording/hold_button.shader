// A ring that fills clockwise around a disc. It is white at rest, when the disc is transparent.
#pragma name "UI/HoldButton"
#pragma blend premultiplied
#pragma cull off
#pragma depth off
#pragma property _Progress float 1
#pragma property _BgColor color 1 1 1 0
#pragma property _RecordingColor color 1 0 0 1

#include "shaders/include/ui.glsl"

#ifdef FRAGMENT
const float kRingWidth = 4.0;

vec4 Shade() {
    float ring = Coverage(vShape.x - kRingWidth - length(vLocal)) * SweepCoverage(_Progress);
    return Over(vec4(mix(vec3(1.0), _RecordingColor.rgb, _BgColor.a), ring), _BgColor);
}
#endif
