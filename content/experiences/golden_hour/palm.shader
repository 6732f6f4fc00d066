// A palm against the light, on a quad whose bottom edge stands on the ground.
#pragma name "Experiences/Palm"
#pragma blend alpha
#pragma cull off
#pragma depth test
#pragma queue 2600

#include "shaders/include/mesh.glsl"

#ifdef FRAGMENT
const vec2 kCrown = vec2(0.56, 0.76);

// How far a point is inside the fronds, which are straight rays once their droop is taken out.
float Fronds(vec2 point) {
    point.y += point.x * point.x * (2.1 + 0.12 * sin(uTime * 1.3 + point.x * 5.0));
    float reach = length(point);
    float turn = atan(point.x, point.y) * 2.1 + 0.5;
    float across = abs(fract(turn) - 0.5) * reach * 0.48;
    float along = reach / (0.22 + 0.15 * abs(point.x) / (reach + 1e-4));
    float leaflets = 0.4 + 1.2 * abs(fract((reach - across * 0.9) * 62.0) - 0.5);
    return abs(turn - 0.5) > 4.5 ? -1.0 : 0.15 * along * (1.0 - along) * leaflets - across;
}

void main() {
    float rise = vUv.y / kCrown.y;
    float fromTrunk = abs(vUv.x - kCrown.x + 0.2 * (1.0 - rise * rise));
    float trunk = min(0.021 - 0.011 * rise + 0.0012 * fract(rise * 34.0) - fromTrunk, kCrown.y + 0.01 - vUv.y);
    float cover = clamp(max(trunk, Fronds(vUv - kCrown)) / fwidth(vUv.y) + 0.5, 0.0, 1.0);
    fragColor = vec4(mix(vec3(0.3, 0.14, 0.25), vec3(0.15, 0.08, 0.22), rise), cover * smoothstep(0.0, 0.012, vUv.y));
}
#endif
