// Skin seen from close by: light spreads further under it, and it has a faint sheen of its own.
#pragma name "Face/Skin"
#include "shaders/include/pbr.glsl"
#pragma property _DiffuseMap texture

#ifdef FRAGMENT
void main() {
    vec3 albedo = ToLinear(texture(_DiffuseMap, vUv, -0.5).rgb);
    WriteSurface(Surface(albedo, 1.0, normalize(vNormal), 0.0, 0.56, 1.0, vec3(0.0), 0.6));
}
#endif
