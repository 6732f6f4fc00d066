// Soft round patches, one to a quad, whose strength is the vertex alpha.
#pragma name "GroundShadow"
#pragma blend alpha
#pragma cull off
#pragma depth test
#pragma queue 2500
#pragma property _BaseColor color 0 0 0 1
#include "shaders/include/mesh.glsl"

#ifdef FRAGMENT
void main() {
    vec2 fromCenter = vUv * 2.0 - 1.0;
    float falloff = max(1.0 - dot(fromCenter, fromCenter), 0.0);
    fragColor = vec4(_BaseColor.rgb, _BaseColor.a * vColor.a * falloff * falloff * falloff);
}
#endif
