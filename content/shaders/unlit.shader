#pragma name "Unlit"
#include "shaders/include/unlit.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = vec4(UnlitColor().rgb, 1.0);
}
#endif
