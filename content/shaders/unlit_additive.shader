#pragma name "Unlit/Additive"
#pragma blend additive
#pragma cull off
#pragma depth test
#pragma queue 3000
#include "shaders/include/unlit.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = UnlitColor();
}
#endif
