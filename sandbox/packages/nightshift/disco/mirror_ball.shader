#pragma name "Disco/MirrorBall"

#include "shaders/include/mesh.glsl"

#ifdef FRAGMENT
void main() {
    vec2 place = vec2(vUv.x + uTime * 0.05, vUv.y) * vec2(30.0, 15.0);
    vec2 facet = floor(place), within = abs(fract(place) - 0.5);
    float glint = 0.5 + 0.5 * sin(dot(facet, vec2(12.9, 78.2)) * (facet.y + 3.0) + uTime * 3.0);
    vec3 normal = normalize(vNormal);
    vec3 color = mix(vec3(1.0, 0.35, 0.8), vec3(0.3, 0.85, 1.0), smoothstep(-0.7, 0.7, normal.x));
    color = color * (0.3 + 0.55 * glint) + smoothstep(0.85, 1.0, glint) * 0.6 + max(normal.y, 0.0) * 0.2;
    fragColor = vec4(color * mix(1.0, 0.3, smoothstep(0.36, 0.5, max(within.x, within.y))), 1.0);
}
#endif
