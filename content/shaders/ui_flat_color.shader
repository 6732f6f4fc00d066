#pragma name "UI/FlatColor"
#pragma blend premultiplied
#pragma cull off
#pragma depth off

#define FLAT
#include "shaders/include/ui.glsl"

#ifdef FRAGMENT
vec4 Shade() {
    return vec4(1.0);
}
#endif
