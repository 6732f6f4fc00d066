#pragma name "UI/AvatarCell"
#pragma blend premultiplied
#pragma cull off
#pragma depth off
#pragma property _Preview texture 1 1 1 0
#pragma property _PreviewScale float 0.45
#pragma property _BgColor color 1 1 1 1
#pragma property _BgOffsetMin float 0.085
#pragma property _BgOffsetMax float 0.5
#pragma property _StrokeAppear float 1
#pragma property _BackAppear float 0
#pragma property _Progress float 0
#pragma property _RingColor color 0.424 0.298 0.945 1

#include "shaders/include/ui.glsl"

#ifdef FRAGMENT
const float kSmallestScale = 0.45;
const float kLargestScale = 0.7;
const float kLine = 2.0;

// The picture reaches _BgOffsetMax of the disc's width to each side, and _BgOffsetMin beyond that.
vec4 Picture(float radius) {
    vec2 size = vec2(textureSize(_Preview, 0));
    vec2 point = vLocal / (2.0 * radius * (_BgOffsetMax + _BgOffsetMin));
    vec4 picture = texture(_Preview, point * 0.5 * min(size.x, size.y) / size + 0.5);
    return vec4(picture.rgb, picture.a * step(max(abs(point.x), abs(point.y)), 1.0));
}

vec4 Shade() {
    float growth = (_PreviewScale - kSmallestScale) / (kLargestScale - kSmallestScale);
    float radius = min(vShape.x, vShape.y) * mix(0.65, 0.8, growth);
    float edge = length(vLocal) - radius;

    // Behind the disc: a white outline, which becomes a ringed plate in the centre of the list.
    float plate = edge - kLine * (max(_StrokeAppear, 1.0 - _BackAppear) + 2.0 * _BackAppear);
    vec4 back = vec4(mix(vec3(1.0), _RingColor.rgb, _BackAppear * (1.0 - Coverage(plate + kLine))), Coverage(plate));

    vec4 disc = Over(Picture(radius), _BgColor);
    disc = Over(vec4(1.0, 1.0, 1.0, SweepCoverage(_Progress) * Coverage(abs(edge + 3.5) - 1.0)), disc);
    return Over(vec4(disc.rgb, Coverage(edge)), back);
}
#endif
