#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace tw::detail {

// The binding point of the per-camera uniform block (TwFrame in Common.glsl).
inline constexpr GLuint kFrameBlockBinding = 0;
// A variant bit no keyword uses: the model matrix comes per instance.
inline constexpr uint32_t kInstancedBit = 1u << 31;

// The uniforms the renderer sets on every draw, looked up once when the program links
// (-1 where the program has none).
struct KnownUniforms {
    GLint model = -1;
    GLint normalMatrix = -1;
    GLint color = -1;
    GLint mainTex = -1;
    GLint invViewProj = -1;
    GLint sunDir = -1;
    GLint sunColor = -1;
    GLint daylight = -1;
    GLint swell = -1;
    GLint ripple = -1;
    GLint origin = -1;
    GLint cameraLocal = -1;
    GLint fade = -1;
    GLint rippleFade = -1;
};

// A linked shader program with its uniform locations looked up once.
class GlProgram {
  public:
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Vertex and fragment stage from the shader files, each after the version line, the
    // defines and the shared texts. `captured`: vertex outputs recorded by transform
    // feedback (then the fragment stage may be empty). Null with `error` set on failure.
    static std::unique_ptr<GlProgram> Build(const std::string& vertexFile,
                                            const std::string& fragmentFile,
                                            const std::vector<std::string>& defines,
                                            const std::vector<std::string>& captured,
                                            std::string& error);

    GLuint Id() const { return mId; }
    void Use() const { glUseProgram(mId); }
    GLint Location(std::string_view name) const;
    const KnownUniforms& Known() const { return mKnown; }
    // Orders programs for sorting draws (build order).
    int Serial() const { return mSerial; }

    void Set(std::string_view name, float v) const;
    void Set(std::string_view name, Vector2 v) const;
    void Set(std::string_view name, Vector3 v) const;
    void Set(std::string_view name, Vector4 v) const;
    void Set(std::string_view name, Color c) const;
    void SetInt(std::string_view name, int v) const;
    void Set(std::string_view name, const Matrix4x4& m) const;
    void SetMatrix3(std::string_view name, const float* m9) const;
    void SetVec4Array(std::string_view name, const float* values, int count) const;

    // The material whose values the program holds now (its id and version), so that a
    // run of draws with one material sets them once.
    int appliedMaterial = std::numeric_limits<int>::min();
    uint64_t appliedVersion = 0;

  private:
    GlProgram() = default;
    GLuint mId = 0;
    int mSerial = 0;
    KnownUniforms mKnown;
    mutable std::map<std::string, GLint, std::less<>> mLocations;
};

// Programs by shader and keyword set, built on first use. Shaders and the keywords they
// react to are small integers, so that finding a program costs no text work.
class GlProgramCache {
  public:
    // The index of a shader ("Standard", "Unlit", "Water", "Sky", "Blit"); an unknown name
    // gives the standard shader's.
    static int ShaderIndex(std::string_view shader);
    // One bit per keyword any shader reacts to; other keywords are left out.
    static uint32_t KeywordBits(const std::vector<std::string>& keywords);
    // Whether the shader has a variant with per-instance model matrices.
    static bool HasInstancing(int shader);

    // Null (logged once) when it does not build. Bits the shader does not react to are
    // dropped.
    GlProgram* Get(int shader, uint32_t keywordBits);
    GlProgram* Get(std::string_view shader, const std::vector<std::string>& keywords) {
        return Get(ShaderIndex(shader), KeywordBits(keywords));
    }
    void Clear() { mPrograms.clear(); }
    // Builds the common variants now, so that a failure shows at start-up.
    bool Warm(std::string& error);

  private:
    std::unordered_map<uint64_t, std::unique_ptr<GlProgram>> mPrograms;
    std::unordered_map<uint64_t, bool> mFailed;
};

}  // namespace tw::detail
