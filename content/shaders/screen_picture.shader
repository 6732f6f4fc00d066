// Copies a picture, or the part of it that the scale and offset choose.
#pragma name "Screen/Picture"
#pragma property _MainTex texture 0 0 0 1
#pragma property _MainTex_ST vector 1 1 0 0
#include "shaders/include/screen.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw);
}
#endif
