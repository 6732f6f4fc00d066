// For shaders that paint an experience's sky, ground and walls in one pass, by following each pixel's line of sight.
// They are drawn after all that is solid, so only the pixels that show are paid for. Colours are sRGB throughout.
// A shader includes this and defines, under #ifdef FRAGMENT,
//
//     vec3 Paint(vec3 ray)
#pragma cull front
#pragma queue 2400
#pragma property _Beat float 0

#include "shaders/include/mesh.glsl"
#include "shaders/include/color.glsl"

#ifdef FRAGMENT
const float kTurn = 6.2831853;

vec3 Paint(vec3 ray);

// From 0 to 1.
float Hash(vec2 cell) {
    vec3 p = fract(cell.xyx * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

float Noise(vec2 point) {
    vec2 cell = floor(point), f = point - cell;
    f *= f * (3.0 - 2.0 * f);
    return mix(mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), f.x),
               mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + 1.0), f.x), f.y);
}

float Noise(float x) {
    float cell = floor(x), f = x - cell;
    return mix(Hash(vec2(cell, 7.0)), Hash(vec2(cell + 1.0, 7.0)), f * f * (3.0 - 2.0 * f));
}

// 1 at no distance, and a half at `reach`.
float Glow(float distance, float reach) {
    return 1.0 / (1.0 + distance * distance / (reach * reach));
}

// 1 where a signed distance is negative, with an edge one pixel wide.
float Inside(float distance) {
    return clamp(0.5 - distance / max(fwidth(distance), 1e-5), 0.0, 1.0);
}

// Where a ray from the camera meets the floor (x, z), or the wall that stands at `z` (x, y).
vec2 OnFloor(vec3 ray) {
    return uCameraPosition.xz - ray.xz * uCameraPosition.y / min(ray.y, -1e-3);
}

vec2 OnWall(vec3 ray, float z) {
    return uCameraPosition.xy + ray.xy * (z - uCameraPosition.z) / min(ray.z, -1e-3);
}

void main() {
    fragColor = vec4(Paint(normalize(vPosition - uCameraPosition)) + PixelNoise(gl_FragCoord.xy) / 255.0, 1.0);
}
#endif
