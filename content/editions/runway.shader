// A pale strip with a line of light along each edge, which fades away at both ends.
#pragma name "Showcase/Runway"
#pragma blend alpha
#pragma cull off
#pragma depth test
#pragma queue 2400
#include "shaders/include/mesh.glsl"

#ifdef FRAGMENT
const vec3 kFloor = vec3(0.27, 0.47, 0.42);
const vec3 kGold = vec3(0.95, 0.82, 0.56);

void main() {
    vec2 fromMiddle = abs(vUv * 2.0 - 1.0);
    float fromEdge = fromMiddle.x - 0.9;
    float blur = fwidth(fromEdge);
    float line = smoothstep(0.008 + blur, 0.008, abs(fromEdge)) + 0.3 * exp(-45.0 * abs(fromEdge));
    float inside = smoothstep(blur, -blur, fromEdge);
    float alpha = min(0.75 * inside + line, 1.0) * smoothstep(1.0, 0.1, fromMiddle.y);
    fragColor = vec4(mix(kGold, kFloor, inside * max(1.0 - line, 0.0)), alpha);
}
#endif
