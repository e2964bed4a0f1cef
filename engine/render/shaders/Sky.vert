// One triangle over the whole view, at the far plane.
uniform mat4 uInvViewProj;

// The view ray from the near to the far plane: affine across the screen for a projective
// camera, so interpolating it gives what each pixel would unproject.
out vec3 vRay;

void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
