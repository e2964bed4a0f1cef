#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "engine/resources/Resources.h"

namespace tw::testing {

// A new, empty folder under the system's temporary folder, named from `prefix`. Never one
// a killed run left behind under a process id that came round again.
inline std::filesystem::path FreshTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("no temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

// A resource folder of its own for one test: files written into it, the store cleared
// before and after.
class TempResources {
  public:
    TempResources() {
        mDir = FreshTempDir("tw_res_");
        mOldRoot = Resources::Root();
        Resources::Clear();
        Resources::SetRoot(mDir.string());
    }
    ~TempResources() {
        Resources::Clear();
        Resources::SetRoot(mOldRoot);
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    void Write(const std::string& relative, const std::string& text) {
        auto file = mDir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Dir() const { return mDir.string(); }

  private:
    std::filesystem::path mDir;
    std::string mOldRoot;
};

}  // namespace tw::testing
