// The surface of avatar models.
#pragma name "Vorn/AvatarPBR"
#pragma pass MOTIONVECTORS
#include "shaders/include/pbr.glsl"

#ifdef FRAGMENT
void main() {
    WriteSurface(ReadSurface());
}
#endif
