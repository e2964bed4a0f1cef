// The sea: a grid of offsets around the camera, lifted by the shared wave function.
layout(location = 0) in vec2 aOffset;

uniform mat4 uModel;
uniform vec2 uOrigin;       // local xz the grid is centred on
uniform vec3 uCameraLocal;  // the camera in the surface's local space
uniform vec2 uFade;         // the waves flatten out between these distances

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vLocal;
out float vFade;

void main() {
    vec2 p = uOrigin + aOffset;
    float fade = 1.0 - smoothstep(uFade.x, uFade.y, distance(p, uCameraLocal.xz));
    vec3 hs = tw_WaveHeightAndSlope(p, 1.0);
    vec3 local = vec3(p.x, hs.x * fade, p.y);
    vec3 n = vec3(-hs.y * fade, 1.0, -hs.z * fade);
    vec4 world = uModel * vec4(local, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(mat3(uModel) * n);
    vLocal = p;
    vFade = fade;
    gl_Position = uViewProj * world;
}
