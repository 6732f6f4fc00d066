// Opaque and cut-out surfaces under the scene's lights.
#pragma name "Lit"
#include "shaders/include/pbr.glsl"

#ifdef FRAGMENT
void main() {
    WriteSurface(ReadSurface());
}
#endif
