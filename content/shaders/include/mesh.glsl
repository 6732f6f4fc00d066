// The vertex stage of every shader that draws meshes, and what it hands to the fragment stage.

uniform vec3 uCameraPosition;
uniform float uTime;

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
out vec4 fragColor;
#endif

VARYING vec3 vPosition;  // in the world, like the normal and the tangent
VARYING vec3 vNormal;
VARYING vec4 vTangent;
VARYING vec2 vUv;
VARYING vec2 vUv2;
VARYING vec4 vColor;

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aUv2;
layout(location = 5) in vec4 aColor;

uniform mat4 uViewProjection;

#ifdef SKINNED
layout(location = 6) in uvec4 aBones;
layout(location = 7) in vec4 aWeights;
layout(std140) uniform Bones {
    mat3x4 uBones[256];  // the three upper rows of each matrix
};
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif

#ifdef DISPLACED
vec3 Displacement();  // in the world; a shader that defines DISPLACED provides it
#endif

void main() {
#ifdef SKINNED
    mat3x4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y + uBones[aBones.z] * aWeights.z +
                  uBones[aBones.w] * aWeights.w;
    vPosition = vec4(aPosition, 1.0) * skin;
    vNormal = vec4(aNormal, 0.0) * skin;
    vTangent = vec4(vec4(aTangent.xyz, 0.0) * skin, aTangent.w);
#else
    vPosition = (uModel * vec4(aPosition, 1.0)).xyz;
    vNormal = uNormalMatrix * aNormal;
    vTangent = vec4(mat3(uModel) * aTangent.xyz, aTangent.w);
#endif
#ifdef DISPLACED
    vPosition += Displacement();
#endif
    vUv = aUv;
    vUv2 = aUv2;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(vPosition, 1.0);
}
#endif
