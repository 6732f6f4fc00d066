// A point of light in the middle of a quad.
#pragma name "Experiences/Glow"
#pragma blend additive
#pragma cull off
#pragma depth test
#pragma queue 3000
#pragma property _BaseColor color 1 1 1 1

#include "shaders/include/mesh.glsl"

#ifdef FRAGMENT
void main() {
    float halo = max(1.0 - length(vUv * 2.0 - 1.0), 0.0);
    fragColor = vec4(_BaseColor.rgb * halo * halo + smoothstep(0.76, 0.9, halo), _BaseColor.a);
}
#endif
