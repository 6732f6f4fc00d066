// Physically based shading in linear colour.
#include "shaders/include/color.glsl"
#include "shaders/include/mesh.glsl"

#ifdef FRAGMENT
struct Surface {
    vec3 albedo;
    float alpha;
    vec3 normal;
    float metallic;
    float roughness;
    float occlusion;
    vec3 emission;
    float scattering;  // how far warm light bleeds into the shade, as it does under skin
};

uniform vec3 uAmbient[4];  // a constant, then the change along x, y and z

#if LIGHT_COUNT > 0
uniform vec4 uLightVectors[LIGHT_COUNT];  // towards a directional light, or a point light's place and 1 / range^2
uniform vec3 uLightColors[LIGHT_COUNT];
#endif

vec3 Ambient(vec3 direction) {
    return max(uAmbient[0] + uAmbient[1] * direction.x + uAmbient[2] * direction.y + uAmbient[3] * direction.z, 0.0);
}

// Rolls highlights off instead of clipping them, and leaves the mid-tones alone.
vec3 ToneMap(vec3 color) {
    const float knee = 0.7;
    float peak = max(color.r, max(color.g, color.b));
    float excess = max(peak - knee, 0.0);
    float mapped = peak - excess + (1.0 - knee) * excess / (excess + 1.0 - knee);
    return color * (mapped / max(peak, 1e-4));
}

// The surface's colour on the screen, in sRGB.
vec3 Shade(Surface surface) {
    vec3 n = surface.normal;
    vec3 v = normalize(uCameraPosition - vPosition);
    float nv = clamp(dot(n, v), 0.0, 1.0);
    float roughness = clamp(surface.roughness, 0.08, 1.0);
    float a2 = roughness * roughness * roughness * roughness;
    float grazing = (1.0 - nv) * (1.0 - nv);
    grazing *= grazing;

    vec3 diffuse = Ambient(n) * surface.occlusion;
    vec3 specular = vec3(0.0);
#if LIGHT_COUNT > 0
    vec3 wrap = vec3(0.08) + vec3(0.42, 0.2, 0.12) * surface.scattering;
    vec3 unwrap = 1.0 / (1.0 + wrap);
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 l = uLightVectors[i].xyz;
        vec3 color = uLightColors[i];
#ifdef POINT_LIGHTS
        if (uLightVectors[i].w > 0.0) {
            l -= vPosition;
            float reach = max(1.0 - dot(l, l) * uLightVectors[i].w, 0.0);
            color *= reach * reach;
            l = normalize(l);
        }
#endif
        float nl = dot(n, l);
        diffuse += color * max(nl + wrap, 0.0) * unwrap;

        // GGX, with visibility and Fresnel folded into one term of the half angle.
        float lh2 = max(0.5 + 0.5 * dot(l, v), 0.01);
        float nh2 = min((nl + nv) * (nl + nv) / (4.0 * lh2), 1.0);
        float d = nh2 * (a2 - 1.0) + 1.00001;
        specular += color * (max(nl, 0.0) * a2 / (d * d * max(lh2, 0.35) * (4.0 * roughness * roughness + 2.0)));
    }
#endif
    vec3 f0 = mix(vec3(0.04), surface.albedo, surface.metallic);
    vec3 reflected = Ambient(reflect(-v, n)) * surface.occlusion * mix(f0, vec3(1.0 - 0.85 * roughness), 0.5 * grazing);
    vec3 color = surface.albedo * (1.0 - surface.metallic) * diffuse + f0 * specular + reflected;
    return ToSrgb(ToneMap(color + surface.emission));
}
#endif
