// The floor of lit tiles, the video wall, and the beams that sweep through the haze.
#pragma name "Disco/Club"
#pragma property _Wall texture 0 0 0 1

#include "experiences/scenery.glsl"

#ifdef FRAGMENT
const float kWallZ = -3.3;
const vec2 kWallSize = vec2(6.0, 3.4);
const float kTile = 0.55;

vec3 Gel(float place) {
    return vec3(0.62, 0.42, 0.85) + vec3(0.42, 0.36, 0.22) * cos(kTurn * (place + vec3(0.0, 0.38, 0.55)));
}

vec3 Video(vec2 wall) {
    return textureLod(_Wall, wall / kWallSize + vec2(0.5, 0.0), 0.0).rgb;
}

vec3 Wall(vec2 wall) {
    vec2 lamp = wall * 14.0;
    float lit = smoothstep(0.52, 0.26, length(fract(lamp) - 0.5));
    float outside = max(abs(wall.x) - kWallSize.x * 0.5, wall.y - kWallSize.y);
    vec3 screen = Video((floor(lamp) + 0.5) / 14.0) * (0.16 + 0.62 * lit) * smoothstep(0.0, -0.9, outside);

    vec2 speck = wall * 2.2 + vec2(uTime * 0.7, 0.0);
    float seed = Hash(floor(speck));
    float sparkle = smoothstep(0.09, 0.03, length(fract(speck) - 0.2 - 0.6 * fract(seed * vec2(7.0, 13.0))));
    return vec3(0.05, 0.02, 0.12) + screen + Gel(seed) * sparkle * smoothstep(-0.8, 0.0, outside);
}

vec3 Floor(vec2 ground, vec2 wall) {
    vec2 tile = floor(ground / kTile + 0.5), within = abs(fract(ground / kTile + 0.5) - 0.5);
    float ring = abs(tile.x) + abs(tile.y), beat = floor(_Beat);
    float chosen = mod(beat, 16.0) < 8.0 ? step(mod(ring - beat, 3.0), 0.5) : step(0.6, Hash(tile + beat * 7.0));
    float level = 0.14 + chosen * (0.86 - 0.45 * fract(_Beat));
    vec3 color = Gel(ring * 0.13 + beat * 0.11) * level * (1.1 - 1.3 * dot(within, within));
    color *= smoothstep(0.49, 0.45, max(within.x, within.y)) * smoothstep(4.2, 2.2, length(ground));
    return vec3(0.04, 0.02, 0.09) + color + Video(vec2(wall.x, -wall.y)) * 0.3 * Glow(wall.y, 0.6);
}

float Beam(vec2 wall, float x, float phase) {
    vec2 fromLamp = wall - vec2(x, 4.6);
    float aim = sin(_Beat * kTurn / 8.0 + phase) * 0.33 - x * 0.2;
    float drop = max(-fromLamp.y, 0.01);
    return smoothstep(0.085, 0.02, abs(fromLamp.x / drop - aim)) * Glow(drop, 2.6);
}

vec3 Paint(vec3 ray) {
    vec2 wall = OnWall(ray, kWallZ);
    vec3 color;
    if (wall.y > 0.0) {
        color = Wall(wall);
    } else {
        color = Floor(OnFloor(ray), wall);
    }
    color += vec3(1.0, 0.4, 0.85) * Glow(wall.y, 0.025) * 0.8;

    vec2 haze = OnWall(ray, kWallZ + 0.8);
    vec3 beams = vec3(1.0, 0.3, 0.8) * (Beam(haze, -1.5, 0.0) + Beam(haze, 0.6, 2.0)) +
                 vec3(0.25, 0.8, 1.0) * (Beam(haze, 1.5, 3.14) + Beam(haze, -0.6, 5.14));
    return color + beams * 0.5 * smoothstep(-0.2, 0.6, haze.y);
}
#endif
