// The vertex stage of shaders that fill their target: camera backdrops and blits.
#pragma cull off
#pragma depth off

#ifdef VERTEX
out vec2 vUv;

void main() {
    vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
#else
in vec2 vUv;
out vec4 fragColor;

uniform vec2 uTargetSize;
uniform float uTime;
#endif
