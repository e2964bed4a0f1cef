/*
 * Gives tests two scope guards over state outside the test itself. One makes a uniquely named
 * folder on construction and deletes it on destruction, the other changes an environment variable
 * and puts the former state back. Neither can be copied, so an undo step is not run twice.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace tw::test {

// A fresh folder under the system's temporary folder, removed with its content afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-prefs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the buffer itself, so the string holds
        // the real path afterwards.
        if (mkdtemp(pattern.data()) != nullptr) {
            mPath = pattern;
        }
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::filesystem::path operator/(const std::string& name) const { return mPath / name; }

  private:
    std::filesystem::path mPath;
};

// Sets or clears an environment variable and restores it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) {
            mOld = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (mOld) {
            setenv(mName.c_str(), mOld->c_str(), 1);
        } else {
            unsetenv(mName.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string mName;
    // Empty means the variable was not set before, which differs from being set to an empty
    // string.
    std::optional<std::string> mOld;
};

}  // namespace tw::test
