#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Skerrow {

// Path texts with either separator, as authored assets and tools write them.
class PathExtension {
  public:
    // Joins the non-empty parts with exactly one rDirectoryChar between them; both
    // separators inside the parts become rDirectoryChar. Only empty parts give "".
    static std::string Combine(char rDirectoryChar, std::span<const std::string_view> rPaths);
    static std::string Combine(char rDirectoryChar, std::initializer_list<std::string_view> rPaths);
    static std::string Combine(std::span<const std::string_view> rPaths);
    static std::string Combine(std::initializer_list<std::string_view> rPaths);

    // "a/b/c.ext" gives "a/b/c"; "c.ext" gives "c".
    static std::string GetPathWithoutExtension(std::string_view rPath);

    // A file, a whole directory tree, or "dir/pattern" (with * and ?) into dest.
    // File-system errors reach the caller; a pattern whose directory is missing
    // raises std::invalid_argument.
    static void Copy(const std::string& source, const std::string& dest, bool overwrite);
};

}  // namespace Skerrow
