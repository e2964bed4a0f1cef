#pragma once

#include <stdexcept>
#include <string>

namespace Skerrow {

// Raised by the JSON node tree: a repeated member name, an unclosed array, deep nesting.
class JsonException : public std::runtime_error {
  public:
    explicit JsonException(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace Skerrow
