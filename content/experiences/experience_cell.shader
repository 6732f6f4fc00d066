// A round preview. In the centre of the carousel it is larger, zooms in and gains a white ring.
#pragma name "UI/ExperienceCell"
#pragma blend premultiplied
#pragma cull off
#pragma depth off
#pragma property _Preview texture 1 1 1 0.15
#pragma property _PreviewScale float 0.5
#pragma property _BgOffset float 0.25

#include "shaders/include/ui.glsl"

#ifdef FRAGMENT
vec4 Shade() {
    float focus = smoothstep(0.5, 0.8, _PreviewScale);
    float radius = min(vShape.x, vShape.y) * (1.02 - _BgOffset);
    float edge = length(vLocal) - radius;
    vec4 preview = texture(_Preview, vLocal / radius * (0.6 - 0.2 * _PreviewScale) + 0.5);
    float ring = 1.0 - Coverage(edge + mix(1.0, 2.5, focus));
    vec4 color = Over(vec4(1.0, 1.0, 1.0, ring * mix(0.45, 1.0, focus)), preview);
    return vec4(color.rgb, color.a * Coverage(edge));
}
#endif
