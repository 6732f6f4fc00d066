// Textures and targets hold sRGB values. These fits stay within two steps of 255 and need no pow().

vec3 ToLinear(vec3 c) {
    return c * (c * (c * 0.305306 + 0.682171) + 0.012523);
}

vec3 ToSrgb(vec3 c) {
    vec3 root = sqrt(clamp(c, 0.0, 1.0));
    vec3 fourthRoot = sqrt(root);
    return max(0.662003 * root + 0.684122 * fourthRoot - 0.323584 * sqrt(fourthRoot) - 0.022541 * root * root, 0.0);
}

// Noise from -0.5 to 0.5 without visible pattern.
float PixelNoise(vec2 pixel) {
    return fract(52.982918 * fract(dot(pixel, vec2(0.06711056, 0.00583715)))) - 0.5;
}
