/*
 * Turns shader files into linked OpenGL programs and keeps each built variant for reuse. A shader
 * name and its keywords first become a small index and a bit mask; Get masks off what the shader
 * ignores, looks the pair up, and on a miss has the sources assembled, compiled and linked. The
 * table of shaders drives all of this: the bit of a keyword and the index of a shader both follow
 * from its order. Uniform setters write to whichever program is in use, so Use has to come before
 * them.
 */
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
    bool instancing;
};

// Row order is the shader index, and row 0 also serves unknown names and indices out of range, so
// the standard shader has to stay first. Unlit shares its files with Standard and differs only by
// the TW_UNLIT define.
const std::vector<ShaderDesc>& Descs() {
    static const std::vector<ShaderDesc> descs = {
        {"Standard", "Standard.vert", "Standard.frag", {}, {}, false, true},
        {"Unlit", "Standard.vert", "Standard.frag", {}, {"TW_UNLIT"}, false, true},
        {"Water", "Water.vert", "Water.frag", {"_AllowNoise"}, {}, true, false},
        {"Sky", "Sky.vert", "Sky.frag", {}, {}, false, false},
        {"Blit", "Blit.vert", "Blit.frag", {}, {}, false, false},
    };
    return descs;
}

// Every keyword some shader reacts to; its index is its bit.
const std::vector<std::string>& KnownKeywords() {
    static const std::vector<std::string> known = [] {
        std::vector<std::string> all;
        for (const auto& d : Descs()) {
            for (const auto& k : d.keywords) {
                // A keyword listed by several shaders keeps the place of its first mention, so it
                // has one bit for all of them.
                if (std::find(all.begin(), all.end(), k) == all.end())
                    all.push_back(k);
            }
        }
        return all;
    }();
    return known;
}

// The mask of variant bits that make a difference to this shader. With the table above, Water
// gives 1 (_AllowNoise is bit 0), Standard gives 0x80000000 and Sky gives 0.
uint32_t BitsOf(const ShaderDesc& d) {
    uint32_t bits = d.instancing ? kInstancedBit : 0u;
    const auto& known = KnownKeywords();
    for (size_t i = 0; i < known.size(); ++i) {
        if (std::find(d.keywords.begin(), d.keywords.end(), known[i]) != d.keywords.end())
            bits |= 1u << i;
    }
    return bits;
}

// Starts at 1, so the 0 a GlProgram is constructed with never equals the serial of a built one.
int NextSerial() {
    static int serial = 0;
    return ++serial;
}

// Returns an empty string, with `error` set, when the file is unknown; a successful result is
// never empty because it starts with the version line. That line has to come first, since GLSL
// allows only comments and white space before it.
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
    // Restarts the line count, so that compile errors point at lines of the shader file and not of
    // the joined text.
    text += "#line 1\n";
    text += body;
    return text;
}

// Returns 0 with `error` set on failure, after deleting the shader object, so the caller has
// nothing to free. The log is cut to what fits the buffer.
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
    // Lives until the function returns, so it covers compiling, linking and the uniform queries
    // alike.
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
        // The vertex shader is already compiled here and nothing owns it yet, so it has to be
        // deleted by hand on this way out.
        if (fs.empty() || !(f = Compile(GL_FRAGMENT_SHADER, fs, fragmentFile, error))) {
            glDeleteShader(v);
            return nullptr;
        }
    }
    // From here on the destructor deletes the program, which is why a failed link below can simply
    // return.
    std::unique_ptr<GlProgram> p(new GlProgram());
    p->mId = glCreateProgram();
    glAttachShader(p->mId, v);
    if (f)
        glAttachShader(p->mId, f);
    // Varyings take effect at the next link, so they have to be named before glLinkProgram. The
    // pointers in `names` borrow from `captured`.
    if (!captured.empty()) {
        std::vector<const char*> names;
        for (const auto& c : captured)
            names.push_back(c.c_str());
        glTransformFeedbackVaryings(p->mId, static_cast<GLsizei>(names.size()), names.data(),
                                    GL_INTERLEAVED_ATTRIBS);
    }
    glLinkProgram(p->mId);
    // The shaders are still attached, so this only marks them; the driver frees them together with
    // the program.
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
    GLuint block = glGetUniformBlockIndex(p->mId, "TwFrame");
    // A program that does not use the block has no index for it, which is no error.
    if (block != GL_INVALID_INDEX)
        glUniformBlockBinding(p->mId, block, kFrameBlockBinding);
    KnownUniforms& k = p->mKnown;
    k.model = p->Location("uModel");
    k.normalMatrix = p->Location("uNormalMatrix");
    k.color = p->Location("_Color");
    k.mainTex = p->Location("_MainTex");
    k.invViewProj = p->Location("uInvViewProj");
    k.sunDir = p->Location("uSunDir");
    k.sunColor = p->Location("uSunColor");
    k.daylight = p->Location("uDaylight");
    k.swell = p->Location("tw_Swell");
    k.ripple = p->Location("tw_Ripple");
    k.origin = p->Location("uOrigin");
    k.cameraLocal = p->Location("uCameraLocal");
    k.fade = p->Location("uFade");
    k.rippleFade = p->Location("uRippleFade");
    // Taken only after a successful link, so failed builds use up no number.
    p->mSerial = NextSerial();
    return p;
}

// A location is fixed once the program is linked, so the first answer is kept, including -1 for a
// name the program lacks. The map compares string views directly, so a text is allocated only on a
// miss.
GLint GlProgram::Location(std::string_view name) const {
    auto it = mLocations.find(name);
    if (it != mLocations.end())
        return it->second;
    std::string key(name);
    GLint loc = glGetUniformLocation(mId, key.c_str());
    mLocations.emplace(std::move(key), loc);
    return loc;
}

// Like the other setters, this skips names the program does not have, so a caller may set values
// that only some variants use.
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
// GL_FALSE means the data is not transposed: Matrix4x4 is stored column by column, as OpenGL
// expects.
void GlProgram::Set(std::string_view name, const Matrix4x4& m) const {
    if (GLint l = Location(name); l >= 0)
        glUniformMatrix4fv(l, 1, GL_FALSE, m.m);
}
void GlProgram::SetMatrix3(std::string_view name, const float* m9) const {
    if (GLint l = Location(name); l >= 0)
        glUniformMatrix3fv(l, 1, GL_FALSE, m9);
}
// `count` is in vectors, so `values` has to hold 4 * count floats.
void GlProgram::SetVec4Array(std::string_view name, const float* values, int count) const {
    if (GLint l = Location(name); l >= 0)
        glUniform4fv(l, count, values);
}

int GlProgramCache::ShaderIndex(std::string_view shader) {
    const auto& descs = Descs();
    for (size_t i = 0; i < descs.size(); ++i) {
        if (shader == descs[i].name)
            return static_cast<int>(i);
    }
    return 0;
}

uint32_t GlProgramCache::KeywordBits(const std::vector<std::string>& keywords) {
    const auto& known = KnownKeywords();
    uint32_t bits = 0;
    for (const auto& k : keywords) {
        for (size_t i = 0; i < known.size(); ++i) {
            if (k == known[i])
                bits |= 1u << i;
        }
    }
    return bits;
}

// An index out of range gives false here, whereas Get falls back to shader 0 for it.
bool GlProgramCache::HasInstancing(int shader) {
    const auto& descs = Descs();
    return shader >= 0 && shader < static_cast<int>(descs.size()) &&
           descs[static_cast<size_t>(shader)].instancing;
}

// The returned pointer belongs to the cache and stays good while other programs are added, until
// Clear.
GlProgram* GlProgramCache::Get(int shader, uint32_t keywordBits) {
    const auto& descs = Descs();
    if (shader < 0 || shader >= static_cast<int>(descs.size()))
        shader = 0;
    const ShaderDesc& desc = descs[static_cast<size_t>(shader)];
    // Dropping the bits without effect lets equal variants share one program: Sky asked for with
    // _AllowNoise gets the same key as plain Sky.
    uint32_t bits = keywordBits & BitsOf(desc);
    // The shader takes the high half and the bits the low half: Water (2) with bit 0 gives
    // 0x200000001.
    uint64_t key = (static_cast<uint64_t>(shader) << 32) | bits;
    if (auto it = mPrograms.find(key); it != mPrograms.end())
        return it->second.get();
    // A variant that failed is not tried again, so a broken shader costs one build and one log
    // line, not one per draw.
    if (mFailed.count(key))
        return nullptr;
    std::vector<std::string> defines = desc.defines;
    const auto& known = KnownKeywords();
    for (size_t i = 0; i < known.size(); ++i) {
        if (bits & (1u << i))
            defines.push_back(known[i]);
    }
    if (bits & kInstancedBit)
        defines.push_back("TW_INSTANCED");
    std::string name = desc.name;
    for (const auto& d : defines)
        name += "|" + d;
    std::string error;
    auto program = GlProgram::Build(desc.vertex, desc.fragment, defines, {}, error);
    if (!program) {
        Log::Error(Format("Renderer: the shader {0} cannot be used: {1}", name, error));
        mFailed[key] = true;
        return nullptr;
    }
    GlProgram* raw = program.get();
    mPrograms.emplace(key, std::move(program));
    return raw;
}

// Asks for three masks per shader: nothing, all keywords without instancing, and everything. Where
// these coincide, as the first two do for Standard, Get finds the program already built. Stops at
// the first failure; the compiler's own message has gone to the log by then, and `error` only
// names the shader.
bool GlProgramCache::Warm(std::string& error) {
    const auto& descs = Descs();
    for (size_t i = 0; i < descs.size(); ++i) {
        uint32_t all = BitsOf(descs[i]);
        for (uint32_t bits : {0u, all & ~kInstancedBit, all}) {
            if (!Get(static_cast<int>(i), bits)) {
                error = Format("the shader {0} does not build", descs[i].name);
                return false;
            }
        }
    }
    return true;
}

}  // namespace tw::detail
