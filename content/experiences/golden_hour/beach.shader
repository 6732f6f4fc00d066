// A low sun over the sea, seen from a sandbank.
#pragma name "Experiences/Beach"

#include "experiences/scenery.glsl"

#ifdef FRAGMENT
const vec3 kSun = vec3(-0.07, 0.052, -0.996);

vec3 Sky(vec3 ray) {
    float fromSun = distance(ray, kSun);
    vec3 color = mix(vec3(1.0, 0.62, 0.36), vec3(0.93, 0.38, 0.45), smoothstep(0.0, 0.14, ray.y));
    color = mix(color, vec3(0.47, 0.27, 0.58), smoothstep(0.08, 0.3, ray.y));
    color = mix(color, vec3(0.17, 0.16, 0.42), smoothstep(0.22, 0.55, ray.y));
    return color + vec3(0.5, 0.36, 0.16) * Glow(fromSun, 0.1);
}

vec3 Above(vec3 ray) {
    vec3 color = Sky(ray);
    color = mix(color, vec3(1.0, 0.97, 0.82), smoothstep(0.036, 0.032, distance(ray, kSun)));

    vec2 overhead = ray.xz / (ray.y + 0.1) * vec2(1.0, 2.4) + vec2(uTime * 0.02, 3.0);
    float cloud = Noise(overhead) * 0.65 + Noise(overhead * 3.1) * 0.35;
    vec3 lining = mix(vec3(1.0, 0.8, 0.55), vec3(0.95, 0.5, 0.58), smoothstep(0.05, 0.3, ray.y));
    vec3 cloudColor = mix(lining, vec3(0.5, 0.27, 0.5), smoothstep(0.6, 0.85, cloud));
    color = mix(color, cloudColor, smoothstep(0.52, 0.7, cloud) * smoothstep(0.03, 0.12, ray.y) * 0.75);

    float island = Noise(ray.x * 11.0 + 4.0) * 0.026 + Noise(ray.x * 47.0) * 0.006;
    island *= smoothstep(0.06, 0.2, abs(ray.x + 0.06));
    return mix(color, vec3(0.56, 0.28, 0.43), smoothstep(0.001, -0.001, ray.y - island + 0.002));
}

vec3 Below(vec3 ray) {
    vec2 ground = OnFloor(ray);
    float ripple = Noise(ground * vec2(1.1, 2.6) + vec2(0.0, -uTime * 0.5)) +
                   Noise(ground * vec2(4.0, 7.0) + vec2(uTime * 0.4, -uTime)) * 0.5 - 0.75;
    float calm = smoothstep(0.0, 0.04, -ray.y);  // far ripples are finer than a pixel
    vec3 mirrored = normalize(vec3(ray.x, abs(-ray.y + 0.06 + ripple * 0.2 * calm), ray.z));
    vec3 sea = mix(Sky(mirrored), vec3(0.13, 0.27, 0.42), min(0.2 - ray.y * 2.2, 0.6));
    float glitter = mix(0.4, smoothstep(0.0, -0.45, ripple), calm);
    sea += vec3(1.0, 0.75, 0.4) * Glow(ray.x - kSun.x, 0.025 - ray.y * 0.2) * glitter * 0.7;

    float tide = sin(uTime * 0.7 + ground.x * 0.6) * 0.16 + sin(ground.x * 1.9 + 1.0) * 0.12;
    float offshore = length(ground * vec2(0.55, 1.0) - vec2(0.0, 1.6)) - 5.5 + tide;
    vec3 sand = mix(vec3(0.5, 0.3, 0.38), vec3(0.93, 0.62, 0.46), Glow(length(ground - vec2(-0.3, -2.2)), 3.0));
    sand *= 0.96 + 0.035 * sin(ground.y * 11.0 + sin(ground.x * 3.0) * 2.2) + 0.05 * Hash(floor(ground * 130.0));
    sand = mix(sand, Sky(vec3(ray.x, -ray.y, ray.z)) * 0.9, smoothstep(-1.3, -0.3, offshore) * 0.6);

    vec3 color = mix(sand, sea, smoothstep(-0.05, 0.25, offshore));
    return mix(color, vec3(1.0, 0.9, 0.85), Glow(offshore + ripple * 0.18, 0.07) * 0.75);
}

vec3 Paint(vec3 ray) {
    if (ray.y > 0.0) return Above(ray);
    return Below(ray);
}
#endif
