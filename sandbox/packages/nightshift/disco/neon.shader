// A dark figure whose outline glows. It keeps the cut-outs of the material that it takes over.
#pragma name "Disco/Neon"
#pragma property _Neon color 1 1 1 1
#pragma property _BaseMap texture
#pragma property _Cutoff float 0
#pragma feature CUTOUT _Cutoff

#include "shaders/include/mesh.glsl"

#ifdef FRAGMENT
void main() {
#ifdef CUTOUT
    if (texture(_BaseMap, vUv).a < _Cutoff) discard;
#endif
    float rim = 1.0 - abs(dot(normalize(vNormal), normalize(uCameraPosition - vPosition)));
    float bands = smoothstep(0.3, 0.5, abs(fract(vPosition.y * 16.0 - uTime) - 0.5));
    fragColor = vec4(_Neon.rgb * (0.12 + 0.22 * bands + 1.5 * rim * rim) + 0.5 * smoothstep(0.7, 1.0, rim), 1.0);
}
#endif
