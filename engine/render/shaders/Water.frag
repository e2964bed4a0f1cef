in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vLocal;
in float vFade;

uniform vec4 _DeepColor;
uniform vec4 _ShallowColor;
uniform mat4 uModel;
uniform vec3 uCameraLocal;
uniform vec2 uRippleFade;  // the ripples' share of the shading fades out between these

// The surface's slope per pixel: the grid's triangles are too coarse to carry it.
vec3 SurfaceNormal() {
    float d = distance(vLocal, uCameraLocal.xz);
    if (vFade <= 0.0) return normalize(vNormal);
    vec3 hs = tw_WaveHeightAndSlope(vLocal, 0.0);
    float ripple = 1.0 - smoothstep(uRippleFade.x, uRippleFade.y, d);
    if (ripple > 0.0) hs = mix(hs, tw_WaveHeightAndSlope(vLocal, 1.0), ripple);
    // Far out the short swell only makes moire: its slope fades before its height does.
    float slope = vFade * (1.0 - smoothstep(60.0, 400.0, d));
    return normalize(mat3(uModel) * vec3(-hs.y * slope, 1.0, -hs.z * slope));
}

out vec4 fragColor;

void main() {
    vec3 n = SurfaceNormal();
#ifdef _AllowNoise
    // Small-scale roughness the grid is too coarse to carry.
    vec2 q = vWorldPos.xz * 1.7;
    n = normalize(n + vec3(tw_Noise(q) - 0.5, 0.0, tw_Noise(q + vec2(17.0, 3.0)) - 0.5) * 0.12);
#endif
    vec3 toEye = normalize(uCameraPos - vWorldPos);
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    float fresnel = 0.02 + 0.98 * pow(1.0 - facing, 5.0);
    vec3 r = reflect(-toEye, n);
    vec3 sky = mix(uSkyHorizon, uSkyZenith, clamp(r.y, 0.0, 1.0));
    float sunUp = clamp(dot(n, -uLightDir), 0.0, 1.0);
    vec3 body = mix(_DeepColor.rgb, _ShallowColor.rgb, 0.35 + 0.65 * facing * facing) *
                (uAmbient + uLightColor * (0.3 + 0.7 * sunUp));
    vec3 color = mix(body, sky, fresnel * 0.8);
    float spec = pow(max(dot(r, -uLightDir), 0.0), 180.0);
    color += uLightColor * spec * 1.5;
    fragColor = vec4(tw_ApplyFog(color, vWorldPos), 1.0);
}
