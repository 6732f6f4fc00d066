#pragma name "UI/Default"
#pragma blend premultiplied
#pragma cull off
#pragma depth off

#include "shaders/include/ui.glsl"

#ifdef FRAGMENT
vec4 Shade() {
    return SpriteColor();
}
#endif
