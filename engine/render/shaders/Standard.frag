in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;

uniform vec4 _Color;
uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
    vec4 albedo = _Color * texture(_MainTex, vUV);
#ifdef TW_UNLIT
    vec3 lit = albedo.rgb;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 lit = albedo.rgb * (uAmbient + uLightColor * diffuse);
#endif
    fragColor = vec4(tw_ApplyFog(lit, vWorldPos), albedo.a);
}
