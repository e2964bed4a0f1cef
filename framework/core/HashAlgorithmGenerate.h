#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/core/TextEncoding.h"

namespace Skerrow {

// Hash texts (ByteExtension::ToHEXString of the digest) with a hash algorithm named as the
// crypto library knows it ("MD5", "SHA1", "SHA256", "SHA-512", ...; case does not matter).
// An unknown name raises std::invalid_argument; a file that cannot be read raises
// std::runtime_error.
class HashAlgorithmGenerate {
  public:
    static constexpr int DefaultBufferSize = 1024;

    static std::string ByString(std::string_view rText, std::string_view rHashName,
                                TextEncoding rEncoding = TextEncoding::UTF8);

    // One digest over the contents of all files, in order.
    static std::string ByFile(std::string_view rHashName, std::span<const std::string> rFilenames);
    static std::string ByFile(std::string_view rHashName, int nBufferSize,
                              std::span<const std::string> rFilenames);
};

}  // namespace Skerrow
