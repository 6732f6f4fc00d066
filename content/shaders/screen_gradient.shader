// A vertical gradient, dithered so that it shows no bands.
#pragma name "Screen/Gradient"
#pragma property _Top color 1 1 1 1
#pragma property _Bottom color 0 0 0 1
#include "shaders/include/color.glsl"
#include "shaders/include/screen.glsl"

#ifdef FRAGMENT
void main() {
    fragColor = mix(_Bottom, _Top, vUv.y) + vec4(vec3(PixelNoise(gl_FragCoord.xy) / 255.0), 0.0);
}
#endif
