#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/resources/Resources.h"

namespace tw::testing {

// A resource folder of its own for one test: files written into it, the store cleared
// before and after.
class TempResources {
  public:
    TempResources() {
        static int counter = 0;
        mDir = std::filesystem::temp_directory_path() /
               ("tw_res_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(mDir);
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
