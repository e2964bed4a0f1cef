/*
 * Gives a benchmark its own empty directory for as long as the object lives.
 */
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace Game::Tidewend::Bench {

// A folder under the temporary directory, named for this process, removed at the end.
class BenchFolder {
  public:
    explicit BenchFolder(const std::string& rStem) {
        mPath = std::filesystem::temp_directory_path() /
                (rStem + "_" + std::to_string(::getpid()) + "_" + std::to_string(sNext++));
        // Clears what an earlier process with the same id may have left. The error_code overloads
        // keep file errors from throwing, which matters most in the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
        std::filesystem::create_directories(mPath, ignored);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    // A copy would remove the folder while the other object still used it.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

  private:
    static inline int sNext = 0;
    std::filesystem::path mPath;
};

}  // namespace Game::Tidewend::Bench
