#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tw {

class PrefsStore;

// The game's preference storage: a static front over the current store. The application
// opens the store of the data folder at start-up; tests make a memory or temporary store
// current (ScopedPlayerPrefs). Every write is committed when it returns.
class PlayerPrefs {
  public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetInt(std::string_view key, int value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Nothing to flush: kept for callers that ask anyway.
    static void Save();

    // Opens PrefsStore::kFileName in the data folder and makes it current. When the folder
    // or the file cannot be used, the error is logged and a memory store is made current,
    // so the game runs on without saving.
    static PrefsStore& OpenDefault();
    // Null leaves no store; the next access then falls back to memory with a warning.
    static void SetStore(std::shared_ptr<PrefsStore> store);
    static std::shared_ptr<PrefsStore> Store();

  private:
    static PrefsStore& Current();
};

}  // namespace tw
