#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Whole-file operations on the local file system. Failures return false and, when asked,
// the system's error text; nothing is logged here, so callers decide what to report.
class FileSystem {
  public:
    static bool FolderExists(std::string_view rPath);
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool CreateFolder(std::string_view rPath, std::string* rError = nullptr);
    static bool FileExists(std::string_view rPath);

    // The folder part of a path ("a/b" for "a/b/c.bin"); empty for a bare file name.
    static std::string FolderOf(std::string_view rPath);

    static bool ReadAll(std::string_view rPath, std::vector<uint8_t>& rOut,
                        std::string* rError = nullptr);
    // Writes the bytes to a temporary file beside rPath, flushes it to disk and renames it
    // over rPath, so the file holds either the old or the new bytes, never a cut mix. The
    // folder must exist.
    static bool ReplaceFile(std::string_view rPath, std::span<const uint8_t> rBytes,
                            std::string* rError = nullptr);
};

}  // namespace tw
