// Shared by every shader after the version line and the keyword defines.
uniform vec4 uFogColor;     // rgb, and a = 1 when fog is on
uniform float uFogDensity;  // squared-exponential fog
uniform vec3 uCameraPos;

vec3 tw_ApplyFog(vec3 color, vec3 worldPos) {
    if (uFogColor.a < 0.5) return color;
    float d = uFogDensity * distance(worldPos, uCameraPos);
    float keep = exp(-d * d);
    return mix(uFogColor.rgb, color, keep);
}

// Cheap value noise for surface detail.
float tw_Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float tw_Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(tw_Hash(i), tw_Hash(i + vec2(1.0, 0.0)), u.x),
               mix(tw_Hash(i + vec2(0.0, 1.0)), tw_Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
