#pragma once

#include <stdexcept>
#include <string>

namespace Skerrow {

// Raised to the caller by the binary serializers: bytes that cannot be read, a value that
// cannot be written, or a file-system or download error of an archive.
class SerializerBinaryException : public std::runtime_error {
  public:
    explicit SerializerBinaryException(const std::string& rWhat) : std::runtime_error(rWhat) {}
};

}  // namespace Skerrow
