// An avatar's body, hidden wherever a garment covers it.
#pragma name "Vorn/AvatarTryOn"
#pragma pass MOTIONVECTORS
#include "tryon/masks.glsl"

const float kSkinLayer = -1.0;

#ifdef VERTEX
vec3 Displacement() {
    return Tuck(CoverAbove(kSkinLayer, aUv2));
}
#else
void main() {
    Surface surface = ReadSurface();
    if (CoverAbove(kSkinLayer, vUv2).r > 0.5) discard;
    WriteSurface(surface);
}
#endif
