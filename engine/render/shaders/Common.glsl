// Shared by every shader after the version line and the keyword defines.
// What stays the same for a whole camera: set once, shared by every program.
layout(std140) uniform TwFrame {
    mat4 uViewProj;
    vec4 uFogColor;  // rgb, and a = 1 when fog is on
    vec3 uCameraPos;
    float uFogDensity;  // squared-exponential fog
    vec3 uLightDir;     // the direction the light travels
    float uTime;        // game seconds
    vec3 uLightColor;   // colour times intensity
    float tw_Pad0;
    vec3 uAmbient;
    float tw_Pad1;
    vec3 uSkyZenith;
    float tw_Pad2;
    vec3 uSkyHorizon;
    float tw_Pad3;
};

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
