// The metallic-roughness surface of imported models. A shader includes this and writes
//     void main() { Surface surface = ReadSurface(); /* changes of its own */ WriteSurface(surface); }
#include "shaders/include/lighting.glsl"

#pragma property _BaseColor linear_color 1 1 1 1
#pragma property _Metallic float 0
#pragma property _Smoothness float 0.4
#pragma property _BumpScale float 1
#pragma property _OcclusionStrength float 1
#pragma property _EmissionColor color 0 0 0 1
#pragma property _Cutoff float 0
#pragma property _Dissolve float 0
#pragma property _Scattering float 0.35

#pragma property _BaseMap texture
#pragma property _BaseMap_ST vector 1 1 0 0
#pragma property _BaseMapRotation float 0
#pragma property _BaseMapUVChannel float 0

#pragma property metallicRoughnessTexture texture
#pragma property metallicRoughnessTexture_ST vector 1 1 0 0
#pragma property metallicRoughnessTextureRotation float 0
#pragma property metallicRoughnessTextureUVChannel float 0

#pragma property _BumpMap texture
#pragma property _BumpMap_ST vector 1 1 0 0
#pragma property _BumpMapRotation float 0
#pragma property _BumpMapUVChannel float 0

#pragma property _OcclusionMap texture
#pragma property _OcclusionMap_ST vector 1 1 0 0
#pragma property _OcclusionMapRotation float 0
#pragma property _OcclusionMapUVChannel float 0

#pragma property _EmissionMap texture
#pragma property _EmissionMap_ST vector 1 1 0 0
#pragma property _EmissionMapRotation float 0
#pragma property _EmissionMapUVChannel float 0

#pragma keyword OCCLUSION
#pragma keyword EMISSION
#pragma feature BASE_MAP _BaseMap
#pragma feature METALLIC_ROUGHNESS_MAP metallicRoughnessTexture
#pragma feature BUMP_MAP _BumpMap
#pragma feature EMISSION_MAP _EmissionMap
#pragma feature DISSOLVE _Dissolve
#pragma feature CUTOUT _Cutoff

#ifdef FRAGMENT
vec2 MapUv(vec4 scaleOffset, float rotation, float channel) {
#ifdef HAS_UV2
    vec2 uv = (channel > 0.5 ? vUv2 : vUv) * scaleOffset.xy;
#else
    vec2 uv = vUv * scaleOffset.xy;
#endif
    if (rotation != 0.0) uv = mat2(cos(rotation), sin(rotation), -sin(rotation), cos(rotation)) * uv;
    return uv + scaleOffset.zw;
}

Surface ReadSurface() {
    Surface surface = Surface(_BaseColor.rgb, _BaseColor.a, normalize(vNormal), _Metallic, 1.0 - _Smoothness, 1.0,
                              vec3(0.0), _Scattering);
#ifdef HAS_COLORS
    surface.albedo *= vColor.rgb;
    surface.alpha *= vColor.a;
#endif
#ifdef BASE_MAP
    vec4 base = texture(_BaseMap, MapUv(_BaseMap_ST, _BaseMapRotation, _BaseMapUVChannel));
    surface.albedo *= ToLinear(base.rgb);
    surface.alpha *= base.a;
#endif
#ifdef METALLIC_ROUGHNESS_MAP
    vec4 finish = texture(metallicRoughnessTexture, MapUv(metallicRoughnessTexture_ST, metallicRoughnessTextureRotation,
                                                          metallicRoughnessTextureUVChannel));
    surface.roughness *= finish.g;
    surface.metallic *= finish.b;
#endif
#if defined(BUMP_MAP) && defined(HAS_TANGENTS)
    vec3 bump = texture(_BumpMap, MapUv(_BumpMap_ST, _BumpMapRotation, _BumpMapUVChannel)).xyz * 2.0 - 1.0;
    vec3 tangent = normalize(vTangent.xyz);
    vec3 bitangent = cross(surface.normal, tangent) * vTangent.w;
    surface.normal = normalize((tangent * bump.x + bitangent * bump.y) * _BumpScale + surface.normal * bump.z);
#endif
#ifdef OCCLUSION
    float open = texture(_OcclusionMap, MapUv(_OcclusionMap_ST, _OcclusionMapRotation, _OcclusionMapUVChannel)).r;
    surface.occlusion = mix(1.0, open, _OcclusionStrength);
#endif
#ifdef EMISSION
    surface.emission = _EmissionColor.rgb;
#ifdef EMISSION_MAP
    vec2 emissionUv = MapUv(_EmissionMap_ST, _EmissionMapRotation, _EmissionMapUVChannel);
    surface.emission *= ToLinear(texture(_EmissionMap, emissionUv).rgb);
#endif
#endif
    return surface;
}

void WriteSurface(Surface surface) {
#ifdef CUTOUT
    // Neighbouring samples use different thresholds, which scaling down turns into a soft outline.
    float spread = fract(dot(mod(floor(gl_FragCoord.xy), 2.0), vec2(0.5, 0.75))) - 0.375;
    if (surface.alpha < _Cutoff + spread * min(_Cutoff, 1.0 - _Cutoff)) discard;
#endif
#ifdef DISSOLVE
    vec3 wave = sin(vPosition * 31.0 + 1.7 * sin(vPosition.yzx * 23.0));
    float remaining = 0.5 + (wave.x + wave.y + wave.z) / 6.1 - _Dissolve;
    if (remaining <= 0.0) discard;
    surface.emission += vec3(0.3, 0.15, 1.8) * (1.0 - smoothstep(0.0, 0.06, remaining));
#endif
    fragColor = vec4(Shade(surface), 1.0);
}
#endif
