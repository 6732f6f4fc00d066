// The ring that marks where the avatar will stand.
#pragma name "AR/Cursor"
#pragma blend alpha
#pragma cull off
#pragma depth test
#pragma queue 3000
#pragma property _Color color 1 1 1 1
#include "shaders/include/mesh.glsl"

#ifdef FRAGMENT
void main() {
    float radius = length(vUv - 0.5) * 2.0;
    float blur = fwidth(radius);
    float disc = clamp((0.96 - radius) / blur, 0.0, 1.0);
    float lines = max(clamp((radius - 0.86) / blur, 0.0, 1.0), clamp((0.1 - radius) / blur, 0.0, 1.0));
    fragColor = vec4(_Color.rgb, disc * mix(0.18 + 0.06 * sin(uTime * 4.0), 1.0, lines));
}
#endif
