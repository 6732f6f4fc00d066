// A dark green wall with a pool of light and a gilded arch behind the model.
#pragma name "Screen/Showcase"
#include "shaders/include/color.glsl"
#include "shaders/include/screen.glsl"

#ifdef FRAGMENT
const vec3 kWall = vec3(0.03, 0.11, 0.095);
const vec3 kLit = vec3(0.15, 0.36, 0.31);
const vec3 kGold = vec3(0.87, 0.73, 0.48);

void main() {
    // In screen heights, from the centre of the arch's curve.
    vec2 p = (vUv - vec2(0.5, 0.72)) * vec2(uTargetSize.x / uTargetSize.y, 1.0);
    float arch = length(vec2(p.x, max(p.y, 0.0))) - 0.15;
    float pixel = 1.0 / uTargetSize.y;
    float aboveFloor = smoothstep(0.38, 0.6, vUv.y);

    float light = 0.6 * exp(-9.0 * dot(p, p)) + 0.4 * smoothstep(pixel, -pixel, arch) * aboveFloor;
    vec3 color = mix(kWall, kLit, light);
    color = mix(color, kGold, 0.7 * smoothstep(1.6 * pixel, 0.0, abs(arch - 0.01)) * aboveFloor);
    fragColor = vec4(color + PixelNoise(gl_FragCoord.xy) / 255.0, 1.0);
}
#endif
