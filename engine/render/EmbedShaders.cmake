# Writes the shader texts into one C++ source: cmake -DOUT=... -DDIR=... -DFILES=a;b -P this
set(body "")
foreach(f ${FILES})
  file(READ "${DIR}/${f}" text)
  get_filename_component(name "${f}" NAME)
  string(APPEND body "    {\"${name}\", R\"TWSHADER(${text})TWSHADER\"},\n")
endforeach()
file(WRITE "${OUT}.tmp"
"// Made by EmbedShaders.cmake from engine/render/shaders; edit those files instead.
#include \"engine/render/detail/ShaderSources.h\"

#include <cstring>

namespace tw::detail {

namespace {
struct Entry {
    const char* name;
    const char* text;
};
const Entry kShaders[] = {
${body}};
}  // namespace

const char* ShaderSource(std::string_view name) {
    for (const Entry& e : kShaders) {
        if (name == e.name) return e.text;
    }
    return nullptr;
}

}  // namespace tw::detail
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
