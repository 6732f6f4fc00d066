// The masks of the garments that are worn, in the body template's texture space, which is the mesh's second set of
// coordinates. Red is above a half where a garment hides what lies beneath it. Green rises around its edges, where what
// lies beneath is drawn a little further from the camera, so that it stays behind the garment.
#pragma property _Layer0 texture 0 0 0 0
#pragma property _Layer1 texture 0 0 0 0
#pragma property _Layer2 texture 0 0 0 0

#define DISPLACED
#include "shaders/include/pbr.glsl"

const float kTuckDepth = 0.012;  // metres for each garment above

// The summed masks of the layers above `layer`.
vec2 CoverAbove(float layer, vec2 uv) {
    vec2 cover = vec2(0.0);
#ifdef HAS_UV2
    if (layer < -0.5) cover += textureLod(_Layer0, uv, 0.0).rg;
    if (layer < 0.5) cover += textureLod(_Layer1, uv, 0.0).rg;
    if (layer < 1.5) cover += textureLod(_Layer2, uv, 0.0).rg;
#endif
    return cover;
}

// Along the line of sight, so that nothing moves on the screen.
vec3 Tuck(vec2 cover) {
    return normalize(vPosition - uCameraPosition) * cover.g * kTuckDepth;
}
