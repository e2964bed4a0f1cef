layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV0;
layout(location = 3) in vec2 aUV1;

#ifdef TW_INSTANCED
// Instances have a uniform scale: the model matrix turns normals the right way.
layout(location = 4) in mat4 aModel;
#define TW_MODEL aModel
#define TW_NORMAL_MATRIX mat3(aModel)
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#define TW_MODEL uModel
#define TW_NORMAL_MATRIX uNormalMatrix
#endif

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;

void main() {
    vec4 world = TW_MODEL * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = TW_NORMAL_MATRIX * aNormal;
    vUV = aUV0;
    gl_Position = uViewProj * world;
}
