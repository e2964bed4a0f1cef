// The sea's height field. This one text is compiled into the water shader and, through
// engine/render/WaveKernel.h, into the engine, so that what floats and what is drawn agree.
// Keep it to what both languages read alike: float literals with an f, no swizzles, no
// vector operators, no built-ins but sin and cos.
//
// Each wave is (k * direction.x, k * direction.z, phase now, amplitude); at a point p of
// the surface's local plane it lifts the surface by amplitude * sin(k dot(direction, p) +
// phase). tw_Swell holds the long waves, tw_Ripple the ripple layer.

#define TW_SWELL_COUNT 4
#define TW_RIPPLE_COUNT 4

// TW_UNIFORM is "uniform" in the shader and nothing in the engine, where these become the
// members of WaveKernel.
TW_UNIFORM vec4 tw_Swell[TW_SWELL_COUNT];
TW_UNIFORM vec4 tw_Ripple[TW_RIPPLE_COUNT];

float tw_WaveHeight(vec2 p, float withRipple) {
    float h = 0.0f;
    for (int i = 0; i < TW_SWELL_COUNT; ++i) {
        h += tw_Swell[i].w * sin(tw_Swell[i].x * p.x + tw_Swell[i].y * p.y + tw_Swell[i].z);
    }
    if (withRipple > 0.5f) {
        for (int i = 0; i < TW_RIPPLE_COUNT; ++i) {
            h += tw_Ripple[i].w *
                 sin(tw_Ripple[i].x * p.x + tw_Ripple[i].y * p.y + tw_Ripple[i].z);
        }
    }
    return h;
}

// (height, slope along x, slope along z)
vec3 tw_WaveHeightAndSlope(vec2 p, float withRipple) {
    vec3 r = vec3(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < TW_SWELL_COUNT; ++i) {
        float a = tw_Swell[i].x * p.x + tw_Swell[i].y * p.y + tw_Swell[i].z;
        float c = tw_Swell[i].w * cos(a);
        r.x += tw_Swell[i].w * sin(a);
        r.y += c * tw_Swell[i].x;
        r.z += c * tw_Swell[i].y;
    }
    if (withRipple > 0.5f) {
        for (int i = 0; i < TW_RIPPLE_COUNT; ++i) {
            float a = tw_Ripple[i].x * p.x + tw_Ripple[i].y * p.y + tw_Ripple[i].z;
            float c = tw_Ripple[i].w * cos(a);
            r.x += tw_Ripple[i].w * sin(a);
            r.y += c * tw_Ripple[i].x;
            r.z += c * tw_Ripple[i].y;
        }
    }
    return r;
}
