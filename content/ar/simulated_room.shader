// The picture of the simulated AR camera: a bright room, traced per pixel. Its size is that of SimulatedRoom.
#pragma name "Screen/SimulatedRoom"
#pragma property _Eye vector 0 1.4 0 0.8
#pragma property _Turn vector 0 0 0 1
#include "shaders/include/screen.glsl"

#ifdef FRAGMENT
const vec3 kLow = vec3(-2.6, 0.0, -4.2);
const vec3 kHigh = vec3(2.6, 2.8, 4.2);

// How much of the pixel, which is `blur` metres wide, lies inside a box.
float Box(vec2 point, vec2 centre, vec2 halfSize, float blur) {
    vec2 inside = clamp((halfSize - abs(point - centre)) / blur + 0.5, 0.0, 1.0);
    return inside.x * inside.y;
}

vec3 Floor(vec2 point, float blur) {
    float row = floor(point.x / 0.18);
    float along = point.y / 1.3 + row * 0.37;
    float tone = fract(sin(row * 12.9 + floor(along) * 78.2) * 437.5);
    vec3 color = mix(vec3(0.80, 0.66, 0.50), vec3(0.87, 0.75, 0.60), tone);
    color *= 1.0 - 0.16 * clamp(1.0 - abs(fract(point.x / 0.18 + 0.5) - 0.5) * 0.18 / (blur + 0.002), 0.0, 1.0);

    float rug = length(point - vec2(0.0, 2.5));
    vec3 wool = mix(vec3(0.91, 0.90, 0.89), vec3(0.66, 0.69, 0.80), Box(vec2(rug, 0.0), vec2(1.0, 0.0), vec2(0.04, 1.0), blur * 2.0));
    color = mix(color, wool, clamp((1.15 - rug) / (blur * 2.0), 0.0, 1.0));

    vec2 sun = vec2(point.x, point.y - point.x * 1.3);
    return color * (1.0 + 0.1 * Box(sun, vec2(-1.2, 3.4), vec2(0.7, 0.8), 0.25));
}

vec3 Window(vec3 wall, vec2 point, vec2 centre, float blur) {
    vec3 color = mix(wall, vec3(0.99), Box(point, centre, vec2(0.72, 0.66), blur));
    vec2 pane = vec2(abs(point.x - centre.x), point.y - centre.y);
    vec3 sky = mix(vec3(0.90, 0.95, 0.98), vec3(0.62, 0.79, 0.96), pane.y + 0.5);
    return mix(color, sky, Box(pane, vec2(0.34, 0.0), vec2(0.31, 0.59), blur));
}

vec3 Print(vec3 wall, vec2 point, vec2 centre, vec3 ink, float blur) {
    vec3 color = wall * (1.0 - 0.12 * Box(point, centre + vec2(0.02, -0.03), vec2(0.27, 0.36), 0.08));
    color = mix(color, vec3(0.2, 0.19, 0.23), Box(point, centre, vec2(0.27, 0.36), blur));
    color = mix(color, vec3(0.98, 0.97, 0.95), Box(point, centre, vec2(0.25, 0.34), blur));
    return mix(color, ink, clamp((0.15 - length(point - centre)) / blur, 0.0, 1.0));
}

void main() {
    vec3 view = vec3((vUv * 2.0 - 1.0) * vec2(uTargetSize.x / uTargetSize.y, 1.0) * _Eye.w, 1.0);
    vec3 ray = view + 2.0 * cross(_Turn.xyz, cross(_Turn.xyz, view) + _Turn.w * view);
    vec3 reach = abs(mix(kLow, kHigh, step(0.0, ray)) - _Eye.xyz) / max(abs(ray), 1e-5);
    float depth = min(reach.x, min(reach.y, reach.z));
    vec3 point = _Eye.xyz + ray * depth;
    float blur = depth * _Eye.w * 2.5 / uTargetSize.y;

    vec3 color = vec3(0.96);
    if (depth == reach.y) {
        if (ray.y < 0.0) color = Floor(point.xz, blur);
    } else {
        bool end = depth == reach.z;
        vec2 onWall = end ? point.xy : point.zy;
        color = end ? vec3(0.83, 0.87, 0.85) : vec3(0.93, 0.91, 0.88);
        color = Window(color, onWall, vec2(end ? -1.25 : 1.2, 1.6), blur);
        if (end) color = Print(color, onWall, vec2(0.85, 1.65), vec3(0.42, 0.30, 0.95), blur);
        if (end) color = Print(color, onWall, vec2(1.55, 1.65), vec3(0.95, 0.62, 0.42), blur);
        color = mix(color, vec3(0.98), clamp((0.1 - point.y) / blur, 0.0, 1.0));
    }

    // Corners are a little darker: the second smallest gap to a side is the distance to the nearest one.
    vec3 gap = min(point - kLow, kHigh - point);
    float toCorner = max(min(gap.x, gap.y), min(max(gap.x, gap.y), gap.z));
    fragColor = vec4(color * mix(0.86, 1.0, smoothstep(0.0, 0.7, toCorner)), 1.0);
}
#endif
