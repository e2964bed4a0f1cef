/*
 * Joins and trims path texts and copies files. Combine and GetPathWithoutExtension work on the
 * text alone and never ask the disk. Copy tries its source as a file, then as a directory, and
 * last as a folder with a wildcard pattern; each file goes through one helper that creates missing
 * target folders.
 */
#include "framework/core/PathExtension.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/Format.h"

namespace Skerrow {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string Normalized(std::string_view part, char directoryChar) {
    std::string out(part);
    for (char& c : out) {
        if (IsSeparator(c))
            c = directoryChar;
    }
    return out;
}

// Plain wildcard match: '*' any run, '?' one character.
bool Matches(std::string_view pattern, std::string_view name) {
    // star is the position of the last '*' met, npos before the first one; mark is where in the
    // name the text after that '*' is currently tried.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last '*' takes one more character and matching resumes behind it.
            // With "*.txt" and "a.b.txt" the first dot matches but 't' fails on 'b', so the star
            // grows to "a.b" and the rest fits.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which may stand for nothing, can remain: "a*" accepts
    // "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

void CopyFile(const fs::path& from, const fs::path& to, bool overwrite) {
    // A bare file name has no parent, and there is no folder to create for it.
    if (to.has_parent_path())
        fs::create_directories(to.parent_path());
    // Without overwrite an existing target makes copy_file throw, which ends the whole Copy; files
    // copied before it stay.
    fs::copy_file(from, to,
                  overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

}  // namespace

std::string PathExtension::Combine(char rDirectoryChar, std::span<const std::string_view> rPaths) {
    size_t first = 0;
    while (first < rPaths.size() && rPaths[first].empty())
        ++first;
    if (first == rPaths.size())
        return std::string();

    std::string out = Normalized(rPaths[first], rDirectoryChar);
    // The first part keeps its leading separators, so an absolute path stays absolute. A lone "/"
    // becomes empty here and gets its separator back with the next part: "/" and "a" give "/a".
    if (!out.empty() && out.back() == rDirectoryChar)
        out.pop_back();
    for (size_t i = first + 1; i < rPaths.size(); ++i) {
        std::string part = Normalized(rPaths[i], rDirectoryChar);
        size_t begin = part.find_first_not_of(rDirectoryChar);
        if (begin == std::string::npos)
            continue;  // empty, or separators only
        // Only the outer separators are trimmed; "/b//c/" adds "b//c".
        size_t end = part.find_last_not_of(rDirectoryChar);
        out += rDirectoryChar;
        out.append(part, begin, end - begin + 1);
    }
    return out;
}

std::string PathExtension::Combine(char rDirectoryChar,
                                   std::initializer_list<std::string_view> rPaths) {
    return Combine(rDirectoryChar,
                   std::span<const std::string_view>(rPaths.begin(), rPaths.size()));
}

std::string PathExtension::Combine(std::span<const std::string_view> rPaths) {
    return Combine('/', rPaths);
}

std::string PathExtension::Combine(std::initializer_list<std::string_view> rPaths) {
    return Combine('/', rPaths);
}

std::string PathExtension::GetPathWithoutExtension(std::string_view rPath) {
    size_t slash = rPath.find_last_of("/\\");
    std::string_view directory;
    std::string_view file = rPath;
    if (slash != std::string_view::npos) {
        directory = rPath.substr(0, slash);
        // The root keeps its separator, so "/a.b" stays absolute.
        if (directory.empty())
            directory = rPath.substr(0, 1);
        file = rPath.substr(slash + 1);
    }
    // Searched in the file name only, so a dot in a folder name does not count: "a.b/c" stays
    // "a.b/c".
    size_t dot = file.find_last_of('.');
    if (dot != std::string_view::npos)
        file = file.substr(0, dot);
    return Combine({directory, file});
}

void PathExtension::Copy(const std::string& source, const std::string& dest, bool overwrite) {
    fs::path from(source);
    fs::path to(dest);
    if (fs::is_regular_file(from)) {
        CopyFile(from, to, overwrite);
        return;
    }
    if (fs::is_directory(from)) {
        // Each file keeps its place below the source folder; only that leading folder is
        // exchanged, so a folder name repeated deeper in the tree is left alone.
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            // Folders are created only for the files in them, so an empty source folder does not
            // appear in dest.
            if (!entry.is_regular_file())
                continue;
            CopyFile(entry.path(), to / entry.path().lexically_relative(from), overwrite);
        }
        return;
    }
    fs::path directory = from.parent_path();
    // A plain file name that does not exist also arrives here as a pattern; if its folder exists,
    // nothing matches and Copy returns without an error.
    std::string pattern = from.filename().string();
    if (directory.empty() || !fs::is_directory(directory)) {
        throw std::invalid_argument(
            tw::Format("source:{0} in pair {1} invalid directory", source, directory.string()));
    }
    // Collected before the first copy, so files written into this same folder cannot join the
    // walk.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.is_regular_file() && Matches(pattern, entry.path().filename().string())) {
            files.push_back(entry.path());
        }
    }
    for (const auto& file : files)
        CopyFile(file, to / file.filename(), overwrite);
}

}  // namespace Skerrow
