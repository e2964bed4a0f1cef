in vec3 vRay;

uniform vec3 uSunDir;  // towards the sun
uniform vec3 uSunColor;
uniform float uDaylight;

out vec4 fragColor;

void main() {
    vec3 dir = normalize(vRay);
    float up = max(dir.y, 0.0);
    vec3 color = mix(uSkyHorizon, uSkyZenith, pow(up, 0.45));
    if (dir.y < 0.0) {
        // Below the horizon only what the sea does not cover shows.
        color = uSkyHorizon * (1.0 - 0.35 * min(-dir.y * 4.0, 1.0));
    }
    float toSun = max(dot(dir, uSunDir), 0.0);
    float disc = smoothstep(0.9994, 0.9997, toSun);
    // Powers by squaring: the same values as pow() within rounding, without exp and log.
    float t2 = toSun * toSun;
    float t4 = t2 * t2;
    float t8 = t4 * t4;
    float t16 = t8 * t8;
    float t32 = t16 * t16;
    float glow = (t32 * t32) * 0.35 + t8 * 0.12;
    color += uSunColor * (disc * 4.0 + glow) * step(-0.02, uSunDir.y);
    // Stars in the dark.
    float night = 1.0 - uDaylight;
    if (night > 0.01 && dir.y > 0.0) {
        vec2 cell = floor(dir.xz / (dir.y + 0.3) * 180.0);
        float star = step(0.9975, tw_Hash(cell));
        color += vec3(star * night * up);
    }
    fragColor = vec4(color, 1.0);
}
