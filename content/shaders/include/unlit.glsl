// A colour times a picture, untouched by light.
#include "shaders/include/mesh.glsl"

#pragma property _BaseColor color 1 1 1 1
#pragma property _BaseMap texture
#pragma property _BaseMap_ST vector 1 1 0 0
#pragma feature BASE_MAP _BaseMap

#ifdef FRAGMENT
vec4 UnlitColor() {
    vec4 color = _BaseColor;
#ifdef HAS_COLORS
    color *= vColor;
#endif
#ifdef BASE_MAP
    color *= texture(_BaseMap, vUv * _BaseMap_ST.xy + _BaseMap_ST.zw);
#endif
    return color;
}
#endif
