#pragma name "UI/FlatPicture"
#pragma blend premultiplied
#pragma cull off
#pragma depth off

#define FLAT
#include "shaders/include/ui.glsl"

#ifdef FRAGMENT
vec4 Shade() {
    return texture(uPicture, vUv);
}
#endif
