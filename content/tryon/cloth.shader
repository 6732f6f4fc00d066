// A garment, seen from both sides and hidden wherever one of a higher layer covers it.
#pragma name "Vorn/ClothDt"
#pragma pass MOTIONVECTORS
#pragma cull off
#pragma property _Layer float 0
#pragma property _Puff float 0
#include "tryon/masks.glsl"

// Read at the vertices: a garment's triangles cross the seams of the body's texture space.
VARYING float vHidden;

#ifdef VERTEX
vec3 Displacement() {
    vec2 cover = CoverAbove(_Layer, aUv2);
    vHidden = cover.r;
    return Tuck(cover) + normalize(vNormal) * _Puff;
}
#else
const float kLiningShade = 0.45;

void main() {
    Surface surface = ReadSurface();
    if (vHidden > 0.98) discard;
    surface.scattering = 0.1;
    if (!gl_FrontFacing) {
        surface.normal = -surface.normal;
        surface.albedo *= kLiningShade;
    }
    WriteSurface(surface);
}
#endif
