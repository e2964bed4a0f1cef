#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"

namespace Skerrow {

// The file and web steps shared by the archive classes.
class ArchiveIO {
  public:
    // False when the path is empty or its folder is missing (a bare file name has none).
    // Otherwise reads the whole file, raising SerializerBinaryException when it cannot.
    static bool ReadForLoad(const std::string& rFilePath, std::vector<uint8_t>& rBytes);
    // Creates the folder when missing and replaces the file through a temporary file and a
    // rename; raises SerializerBinaryException on a file-system error (a bare file name
    // has no folder to create). False, touching nothing, for an empty path.
    static bool Save(const std::string& rFilePath, std::span<const uint8_t> rBytes);
    // The body of a blocking GET; raises SerializerBinaryException on an error.
    static std::string FetchBlocking(const std::string& rURL);
    // Starts a routine on the framework's routine host that GETs rURL; on an error it logs
    // the error text and ends, else it calls rReceived with the body.
    static tw::Coroutine Download(const std::string& rURL,
                                  std::function<void(std::span<const uint8_t>)> rReceived);
};

}  // namespace Skerrow
