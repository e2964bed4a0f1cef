#pragma once

#include <string_view>

namespace tw::detail {

// The text of a file of engine/render/shaders by its name ("Water.vert"), or null.
const char* ShaderSource(std::string_view name);

}  // namespace tw::detail
