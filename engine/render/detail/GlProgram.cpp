#include "engine/render/detail/GlProgram.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/detail/DriverScope.h"
#include "engine/render/detail/ShaderSources.h"

namespace tw::detail {

namespace {

struct ShaderDesc {
    const char* name;
    const char* vertex;
    const char* fragment;
    std::vector<std::string> keywords;  // the keywords it reacts to
    std::vector<std::string> defines;   // always set
    bool waves;
};

const std::vector<ShaderDesc>& Descs() {
    static const std::vector<ShaderDesc> descs = {
        {"Standard", "Standard.vert", "Standard.frag", {}, {}, false},
        {"Unlit", "Standard.vert", "Standard.frag", {}, {"TW_UNLIT"}, false},
        {"Water", "Water.vert", "Water.frag", {"_AllowNoise"}, {}, true},
        {"Sky", "Sky.vert", "Sky.frag", {}, {}, false},
        {"Blit", "Blit.vert", "Blit.frag", {}, {}, false},
    };
    return descs;
}

const ShaderDesc* FindDesc(std::string_view name) {
    for (const auto& d : Descs()) {
        if (name == d.name)
            return &d;
    }
    return nullptr;
}

std::string Assemble(const std::string& file, const std::vector<std::string>& defines, bool waves,
                     std::string& error) {
    const char* body = ShaderSource(file);
    if (!body) {
        error = Format("the shader file {0} is missing", file);
        return {};
    }
    std::string text = "#version 330 core\n";
    for (const auto& d : defines)
        text += "#define " + d + " 1\n";
    text += "#define TW_UNIFORM uniform\n";
    text += ShaderSource("Common.glsl");
    if (waves)
        text += ShaderSource("WaveFunction.glsl");
    text += "#line 1\n";
    text += body;
    return text;
}

GLuint Compile(GLenum stage, const std::string& text, const std::string& file, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        error = Format("{0} does not compile: {1}", file, log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (mId)
        glDeleteProgram(mId);
}

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& vertexFile,
                                            const std::string& fragmentFile,
                                            const std::vector<std::string>& defines,
                                            const std::vector<std::string>& captured,
                                            std::string& error) {
    DriverScope driver;
    bool waves = vertexFile == "Water.vert";
    std::string vs = Assemble(vertexFile, defines, waves, error);
    if (vs.empty())
        return nullptr;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, vertexFile, error);
    if (!v)
        return nullptr;
    GLuint f = 0;
    if (!fragmentFile.empty()) {
        std::string fs = Assemble(fragmentFile, defines, waves, error);
        if (fs.empty() || !(f = Compile(GL_FRAGMENT_SHADER, fs, fragmentFile, error))) {
            glDeleteShader(v);
            return nullptr;
        }
    }
    std::unique_ptr<GlProgram> p(new GlProgram());
    p->mId = glCreateProgram();
    glAttachShader(p->mId, v);
    if (f)
        glAttachShader(p->mId, f);
    if (!captured.empty()) {
        std::vector<const char*> names;
        for (const auto& c : captured)
            names.push_back(c.c_str());
        glTransformFeedbackVaryings(p->mId, static_cast<GLsizei>(names.size()), names.data(),
                                    GL_INTERLEAVED_ATTRIBS);
    }
    glLinkProgram(p->mId);
    glDeleteShader(v);
    if (f)
        glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p->mId, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p->mId, sizeof(log), nullptr, log);
        error = Format("{0} + {1} do not link: {2}", vertexFile, fragmentFile, log);
        return nullptr;
    }
    return p;
}

GLint GlProgram::Location(std::string_view name) const {
    auto it = mLocations.find(std::string(name));
    if (it != mLocations.end())
        return it->second;
    std::string key(name);
    GLint loc = glGetUniformLocation(mId, key.c_str());
    mLocations.emplace(std::move(key), loc);
    return loc;
}

void GlProgram::Set(std::string_view name, float v) const {
    if (GLint l = Location(name); l >= 0)
        glUniform1f(l, v);
}
void GlProgram::Set(std::string_view name, Vector2 v) const {
    if (GLint l = Location(name); l >= 0)
        glUniform2f(l, v.x, v.y);
}
void GlProgram::Set(std::string_view name, Vector3 v) const {
    if (GLint l = Location(name); l >= 0)
        glUniform3f(l, v.x, v.y, v.z);
}
void GlProgram::Set(std::string_view name, Vector4 v) const {
    if (GLint l = Location(name); l >= 0)
        glUniform4f(l, v.x, v.y, v.z, v.w);
}
void GlProgram::Set(std::string_view name, Color c) const {
    if (GLint l = Location(name); l >= 0)
        glUniform4f(l, c.r, c.g, c.b, c.a);
}
void GlProgram::SetInt(std::string_view name, int v) const {
    if (GLint l = Location(name); l >= 0)
        glUniform1i(l, v);
}
void GlProgram::Set(std::string_view name, const Matrix4x4& m) const {
    if (GLint l = Location(name); l >= 0)
        glUniformMatrix4fv(l, 1, GL_FALSE, m.m);
}
void GlProgram::SetMatrix3(std::string_view name, const float* m9) const {
    if (GLint l = Location(name); l >= 0)
        glUniformMatrix3fv(l, 1, GL_FALSE, m9);
}
void GlProgram::SetVec4Array(std::string_view name, const float* values, int count) const {
    if (GLint l = Location(name); l >= 0)
        glUniform4fv(l, count, values);
}

GlProgram* GlProgramCache::Get(std::string_view shader, const std::vector<std::string>& keywords) {
    const ShaderDesc* desc = FindDesc(shader);
    if (!desc)
        desc = FindDesc("Standard");
    std::vector<std::string> defines = desc->defines;
    for (const auto& k : desc->keywords) {
        if (std::find(keywords.begin(), keywords.end(), k) != keywords.end())
            defines.push_back(k);
    }
    std::string key = desc->name;
    for (const auto& d : defines)
        key += "|" + d;
    if (auto it = mPrograms.find(key); it != mPrograms.end())
        return it->second.get();
    if (mFailed.count(key))
        return nullptr;
    std::string error;
    auto program = GlProgram::Build(desc->vertex, desc->fragment, defines, {}, error);
    if (!program) {
        Log::Error(Format("Renderer: the shader {0} cannot be used: {1}", key, error));
        mFailed[key] = true;
        return nullptr;
    }
    GlProgram* raw = program.get();
    mPrograms.emplace(key, std::move(program));
    return raw;
}

bool GlProgramCache::Warm(std::string& error) {
    for (const auto& d : Descs()) {
        std::vector<std::string> all = d.keywords;
        for (const auto& keywords : {std::vector<std::string>{}, all}) {
            if (!Get(d.name, keywords)) {
                error = Format("the shader {0} does not build", d.name);
                return false;
            }
        }
    }
    return true;
}

}  // namespace tw::detail
