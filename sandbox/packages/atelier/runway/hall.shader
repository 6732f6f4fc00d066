// A glossy catwalk that leads out of a glowing portal, between banks of flashing cameras.
#pragma name "Runway/Hall"
#pragma property _Portal texture 1 0.7 0.55 1

#include "experiences/scenery.glsl"

#ifdef FRAGMENT
const float kWallZ = -6.0;
const float kPortalRadius = 0.85;
const float kPortalShoulder = 1.9;  // where its sides turn into the arch
const float kHalfWidth = 0.85;

vec3 Wall(vec2 wall, float blur) {
    float outside = length(vec2(wall.x, max(wall.y - kPortalShoulder, 0.0))) - kPortalRadius;
    float pleats = 0.85 + 0.15 * sin(wall.x * 21.0 + sin(wall.x * 5.0)) * smoothstep(0.1, 0.0, blur);
    vec3 drapes = (vec3(0.13, 0.03, 0.08) + vec3(0.6, 0.17, 0.17) * Glow(outside, 0.9)) * pleats;
    vec3 portal = textureLod(_Portal, wall / vec2(2.0, 2.9) + vec2(0.5, 0.0), 0.0).rgb;
    vec3 frame = vec3(1.0, 0.8, 0.65) * Glow(outside, 0.02 + blur) * 0.0084 / blur;
    return mix(drapes, portal, smoothstep(blur, -blur, outside)) + frame;
}

// Out of focus, and each on a sixteenth of its own.
float Flashes(vec2 crowd) {
    vec2 place = crowd * 2.4;
    float seed = Hash(floor(place));
    float age = fract(_Beat * 0.25 + seed * 11.0);
    float fromLens = length(fract(place) - 0.35 - 0.3 * fract(seed * vec2(7.0, 23.0)));
    float flash = smoothstep(0.12, 0.0, age) * (Glow(fromLens, 0.07) * 2.0) * smoothstep(0.35, 0.1, fromLens);
    float inCrowd = step(1.25, abs(crowd.x)) * step(abs(crowd.y - 0.833), 0.833);
    return (flash + 0.07 * smoothstep(0.2, 0.16, fromLens) * seed) * inCrowd;
}

vec3 Paint(vec3 ray) {
    vec2 wall = OnWall(ray, kWallZ);
    vec3 color = Wall(vec2(wall.x, abs(wall.y)), 0.012 + max(-wall.y, 0.0) * 0.14);
    vec2 ground = OnFloor(ray);
    float offCatwalk = max(abs(ground.x) - kHalfWidth, ground.y - 2.0);
    float onCatwalk = Inside(offCatwalk);
    if (wall.y < 0.0) {
        vec3 catwalk = vec3(0.27, 0.12, 0.16) + color * 0.5 * Glow(wall.y, 2.6);
        float chase = 0.75 + 0.25 * sin(ground.y * 2.5 - _Beat * kTurn * 0.5);
        color = mix(vec3(0.06, 0.015, 0.04) + color * 0.22, catwalk, onCatwalk);
        color += vec3(1.0, 0.85, 0.7) * Glow(offCatwalk, 0.018) * chase;
        color += vec3(0.3, 0.1, 0.07) * Glow(offCatwalk, 0.2) * chase;
    }
    return color + vec3(1.0, 0.92, 0.9) * Flashes(OnWall(ray, -3.0));
}
#endif
