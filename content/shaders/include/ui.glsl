// What all UI shaders share. A shader includes this file and then defines, under #ifdef FRAGMENT,
//
//     vec4 Shade()
//
// which returns an sRGB colour with straight alpha. The image's tint, corners, border, fill, mask and group alpha are
// applied to the result.

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec2 vPixel;
VARYING vec2 vLocal;  // UI units from the centre of the image, y up
VARYING vec2 vUv;
VARYING vec4 vTint;
flat VARYING vec4 vBorderColor;
flat VARYING vec4 vShape;  // half width, half height, width of the soft edge, width of the border
flat VARYING vec4 vRadii;  // top left, top right, bottom right, bottom left
flat VARYING vec3 vStyle;  // source, fill method, fill amount

#ifdef VERTEX
uniform vec2 uScreenSize;

layout(location = 0) in vec4 aPlace;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec4 aBorderColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aRadii;
layout(location = 6) in vec3 aStyle;

void main() {
    vPixel = aPlace.xy;
    vLocal = aPlace.zw;
    vUv = aUv;
    vTint = aTint;
    vBorderColor = aBorderColor;
    vShape = aShape;
    vRadii = aRadii;
    vStyle = aStyle;
    gl_Position = vec4(vPixel / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D uPicture;
uniform vec4 uClip;       // centre and half size, in pixels
uniform vec3 uClipEdges;  // corner radius, and the widths over which x and y fade

out vec4 fragmentColor;

const float kTurn = 6.2831853;
const float kSourceGlyph = 1.0;
const float kSourcePicture = 2.0;
const float kSourceShadow = 3.0;
const float kFillHorizontal = 1.0;
const float kFillVertical = 2.0;
const float kFillRadial = 3.0;

vec4 Shade();

vec2 ImageSize() {
    return vShape.xy * 2.0;
}

// The image's own sprite; white when it has none.
vec4 SpriteColor() {
    vec4 texel = texture(uPicture, vUv);
    return vStyle.x == kSourcePicture ? texel : vec4(1.0, 1.0, 1.0, vStyle.x == kSourceGlyph ? texel.r : 1.0);
}

// Negative inside.
float RoundedBoxDistance(vec2 point, vec2 halfSize, float radius) {
    vec2 corner = abs(point) - halfSize + radius;
    return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
}

// 1 inside and 0 outside, with a smooth edge; the distance is in UI units.
float Coverage(float signedDistance) {
    return clamp(0.5 - signedDistance / vShape.z, 0.0, 1.0);
}

// How much of this point a clockwise sweep from the top covers; `amount` runs from 0 to 1.
float SweepCoverage(float amount) {
    float turn = fract(atan(vLocal.x, vLocal.y) / kTurn);
    float inside = Coverage((abs(turn - amount * 0.5) - amount * 0.5) * kTurn * length(vLocal));
    return amount >= 1.0 ? 1.0 : (amount <= 0.0 ? 0.0 : inside);
}

// Lays one straight-alpha colour over another.
vec4 Over(vec4 top, vec4 bottom) {
    float alpha = top.a + bottom.a * (1.0 - top.a);
    return vec4(mix(bottom.rgb, top.rgb, top.a / max(alpha, 0.0001)), alpha);
}

float FillCoverage() {
    if (vStyle.y == kFillRadial) return SweepCoverage(vStyle.z);
    vec2 beyond = vLocal - vShape.xy * (vStyle.z * 2.0 - 1.0);
    return vStyle.y == kFillHorizontal ? Coverage(beyond.x) : (vStyle.y == kFillVertical ? Coverage(beyond.y) : 1.0);
}

float ClipCoverage() {
    vec2 point = vPixel - uClip.xy;
    vec2 fade = clamp((uClip.zw - abs(point)) / uClipEdges.yz, 0.0, 1.0);
    return clamp(0.5 - RoundedBoxDistance(point, uClip.zw, uClipEdges.x), 0.0, 1.0) * fade.x * fade.y;
}

#ifdef FLAT
// Backdrops cover many pixels and need none of the edge work, which is dear without a graphics card.
void main() {
    vec4 color = Shade() * vTint;
    fragmentColor = vec4(color.rgb, 1.0) * color.a;
}
#else
void main() {
    vec2 radii = vLocal.y > 0.0 ? vRadii.xy : vRadii.wz;
    float edge = RoundedBoxDistance(vLocal, vShape.xy, vLocal.x > 0.0 ? radii.y : radii.x);
    vec4 color = Shade() * vTint;
    float border = vShape.w > 0.0 ? 1.0 - Coverage(edge + vShape.w) : 0.0;
    float inside = vStyle.x == kSourceShadow ? smoothstep(0.0, 1.0, Coverage(edge)) : Coverage(edge);
    fragmentColor = mix(vec4(color.rgb, 1.0) * color.a, vec4(vBorderColor.rgb, 1.0) * vBorderColor.a, border) *
                    (inside * FillCoverage() * ClipCoverage());
}
#endif
#endif
