// The film on an eye, which adds only its highlights to what lies below.
#pragma name "Face/Moisture"
#pragma blend additive
#pragma depth test
#pragma queue 3000
#include "shaders/include/lighting.glsl"
#pragma property _Smoothness float 0.85
#pragma property _Strength float 0.5

#ifdef FRAGMENT
void main() {
    vec3 shine = Shade(Surface(vec3(0.0), 1.0, normalize(vNormal), 0.0, 1.0 - _Smoothness, 0.0, vec3(0.0), 0.0));
    fragColor = vec4(shine * _Strength, 1.0);
}
#endif
