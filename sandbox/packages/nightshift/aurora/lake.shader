// Northern lights over mountains, and the ice that mirrors both.
#pragma name "Aurora/Lake"

#include "experiences/scenery.glsl"

#ifdef FRAGMENT
// `sky` is the bearing and the height of a line of sight.
vec3 Curtain(vec2 sky, float height, float seed) {
    float wave = sky.x * 3.3 + seed;
    float hem = height + 0.06 * sin(wave + uTime * 0.16) + 0.022 * sin(wave * 2.9 - uTime * 0.31);
    float above = sky.y - hem;
    float rays = 0.55 + 0.45 * Noise((sky.x + sky.x * sky.y * 0.9) * 60.0 + seed * 9.0 + uTime * 0.8);
    float strength = smoothstep(-0.014, 0.012, above) * Glow(above, 0.085 * rays);
    strength *= (0.6 + 0.4 * sin(wave * 1.3 - uTime * 0.4)) * (0.4 + 0.6 * rays);
    return mix(vec3(0.2, 1.0, 0.6), vec3(0.7, 0.25, 1.0), smoothstep(0.02, 0.17, above)) * strength +
           vec3(0.0, 0.1, 0.08) * Glow(above, 0.12);
}

float Stars(vec2 sky) {
    vec2 place = sky * 46.0;
    float seed = Hash(floor(place));
    float fromStar = length(fract(place) - 0.2 - 0.6 * fract(seed * vec2(17.0, 29.0)));
    float twinkle = 0.8 + 0.2 * sin(uTime * 3.0 + seed * 90.0);
    return smoothstep(0.085, 0.02, fromStar) * smoothstep(0.6, 1.0, seed) * twinkle;
}

float Peaks(float x) {
    return abs(fract(x) - 0.5) * 2.0;
}

vec3 Horizon(vec2 sky, float blur) {
    vec3 color = mix(vec3(0.05, 0.17, 0.3), vec3(0.02, 0.03, 0.13), smoothstep(0.0, 0.4, sky.y));
    color += Curtain(sky, 0.19, 0.6) + Curtain(sky, 0.3, 3.4) * 0.65 + Stars(sky);

    float crags = Noise(vec2(sky.x * 42.0 + sky.y * 25.0, sky.y * 34.0));
    float range = sky.x * 2.6 + 0.15;
    float ridge = 0.035 + 0.075 * Peaks(range) + 0.028 * Peaks(sky.x * 7.3 + 0.3) + 0.01 * crags;
    float moonlit = smoothstep(-0.01, 0.01, fract(range + (crags - 0.5) * 0.1 + (ridge - sky.y) * 1.2) - 0.5);
    vec3 snow = mix(vec3(0.11, 0.2, 0.36), vec3(0.36, 0.56, 0.66), moonlit);
    snow *= 0.82 + 0.3 * smoothstep(0.4, 0.6, crags);
    snow = mix(vec3(0.06, 0.15, 0.27), snow, smoothstep(0.01, 0.11, sky.y));
    color = mix(color, snow, smoothstep(blur, -blur, sky.y - ridge));

    float row = sky.x * 75.0;
    float pines = 0.008 + 0.03 * Hash(vec2(floor(row), 3.0)) * (1.0 - Peaks(row));
    pines *= 0.35 + min(abs(sky.x) * 2.0, 1.1);
    return mix(color, vec3(0.015, 0.05, 0.11), smoothstep(blur * 2.0, -blur * 2.0, sky.y - pines));
}

vec3 Paint(vec3 ray) {
    vec2 ground = OnFloor(ray);
    float below = max(-ray.y, 0.0);
    vec3 color = Horizon(vec2(ray.x, abs(ray.y)), 0.001 + below * 0.1);
    if (ray.y > 0.0) return color;

    float frost = Noise(ground * vec2(0.5, 1.1)) * 0.7 + Noise(ground * vec2(2.6, 4.5)) * 0.3;
    float near = smoothstep(0.02, 0.1, below);
    color = color * 0.66 + vec3(0.015, 0.05, 0.1);
    color = mix(color, vec3(0.25, 0.42, 0.56), smoothstep(0.52, 0.85, frost) * near * 0.55);
    return color + vec3(0.1, 0.2, 0.28) * (Glow(length(ground), 0.9) + Glow(below, 0.004));
}
#endif
