#pragma once

#include <filesystem>
#include <memory>

namespace tw {

class PrefsStore;

// Makes a fresh store current for its lifetime and restores the previous one afterwards:
// a memory store, or a database file (for tests of persistence across reopening).
class ScopedPlayerPrefs {
  public:
    ScopedPlayerPrefs();
    explicit ScopedPlayerPrefs(const std::filesystem::path& file);
    ~ScopedPlayerPrefs();
    ScopedPlayerPrefs(const ScopedPlayerPrefs&) = delete;
    ScopedPlayerPrefs& operator=(const ScopedPlayerPrefs&) = delete;

    PrefsStore& Store() const { return *mStore; }

  private:
    std::shared_ptr<PrefsStore> mStore;
    std::shared_ptr<PrefsStore> mPrevious;
};

}  // namespace tw
