/*
 * Produces MD5 texts by handing the work to HashAlgorithmGenerate; the overload without an
 * encoding passes UTF-8.
 */
#include "framework/core/MD5Generate.h"

#include "framework/core/HashAlgorithmGenerate.h"

namespace Skerrow {

std::string MD5Generate::ByString(std::string_view rText, TextEncoding rEncoding) {
    return HashAlgorithmGenerate::ByString(rText, "MD5", rEncoding);
}

std::string MD5Generate::ByString(std::string_view rText) {
    return ByString(rText, TextEncoding::UTF8);
}

}  // namespace Skerrow
