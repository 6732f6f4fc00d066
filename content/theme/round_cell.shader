#pragma name "UI/RoundCell"
#pragma blend premultiplied
#pragma cull off
#pragma depth off
#pragma property _Preview texture 1 1 1 0
#pragma property _PreviewScale float 0
#pragma property _FarScale float 0.5
#pragma property _NearScale float 0.7
#pragma property _PictureSize float 1
#pragma property _PictureTint color 1 1 1 1
#pragma property _BgColor color 1 1 1 1
#pragma property _RingColor color 0.424 0.298 0.945 1
#pragma property _Progress float 0

#include "shaders/include/ui.glsl"

#ifdef FRAGMENT
const float kRingWidth = 2.0;
const float kPictureInset = 2.5;

vec4 Picture(float radius) {
    vec2 size = vec2(textureSize(_Preview, 0));
    vec2 point = vLocal / (radius * _PictureSize);
    vec4 picture = texture(_Preview, point * 0.5 * min(size.x, size.y) / size + 0.5) * _PictureTint;
    picture.a *= step(max(abs(point.x), abs(point.y)), 1.0) * Coverage(length(vLocal) - radius);
    return picture;
}

vec4 Shade() {
    float focus = clamp((_PreviewScale - _FarScale) / (_NearScale - _FarScale), 0.0, 1.0);
    float radius = min(vShape.x, vShape.y) * mix(0.71, 0.92, focus);
    float edge = length(vLocal) - radius;
    float rim = 1.0 - Coverage(edge + kRingWidth);

    vec4 color = Over(Picture(radius - kPictureInset - kRingWidth * focus), _BgColor);
    color = Over(vec4(_RingColor.rgb, rim * focus), color);
    color = Over(vec4(1.0, 1.0, 1.0, 0.85 * SweepCoverage(_Progress) * Coverage(abs(edge + 4.5) - 1.25)), color);
    return vec4(color.rgb, color.a * Coverage(edge));
}
#endif
