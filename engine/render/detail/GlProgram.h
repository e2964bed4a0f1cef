#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace tw::detail {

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

    void Set(std::string_view name, float v) const;
    void Set(std::string_view name, Vector2 v) const;
    void Set(std::string_view name, Vector3 v) const;
    void Set(std::string_view name, Vector4 v) const;
    void Set(std::string_view name, Color c) const;
    void SetInt(std::string_view name, int v) const;
    void Set(std::string_view name, const Matrix4x4& m) const;
    void SetMatrix3(std::string_view name, const float* m9) const;
    void SetVec4Array(std::string_view name, const float* values, int count) const;

  private:
    GlProgram() = default;
    GLuint mId = 0;
    mutable std::unordered_map<std::string, GLint> mLocations;
};

// Programs by shader and keyword set, built on first use.
class GlProgramCache {
  public:
    // `shader`: "Standard", "Unlit", "Water", "Sky", "Blit"; keywords that the shader does
    // not know are left out of the variant. Null (logged once) when it does not build.
    GlProgram* Get(std::string_view shader, const std::vector<std::string>& keywords);
    void Clear() { mPrograms.clear(); }
    // Builds the common variants now, so that a failure shows at start-up.
    bool Warm(std::string& error);

  private:
    std::map<std::string, std::unique_ptr<GlProgram>> mPrograms;
    std::map<std::string, bool> mFailed;
};

}  // namespace tw::detail
