/*
 * Forwards static preference calls to one shared store held in a process-wide slot. OpenDefault or
 * SetStore fills the slot; if neither has, the first access through Current does so with a memory
 * store.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PrefsStore.h"

namespace tw {

namespace {
std::shared_ptr<PrefsStore>& CurrentSlot() {
    static std::shared_ptr<PrefsStore> store;
    return store;
}
}  // namespace

PrefsStore& PlayerPrefs::Current() {
    std::shared_ptr<PrefsStore>& store = CurrentSlot();
    if (!store) {
        // Logged once per empty slot, since the memory store put there serves the calls that
        // follow.
        Log::Warning("PlayerPrefs: no store was opened; preferences are kept in memory only");
        store = PrefsStore::OpenMemory();
    }
    return *store;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return Current().SetInt(key, value);
}
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Current().SetString(key, value);
}
bool PlayerPrefs::DeleteKey(std::string_view key) {
    return Current().DeleteKey(key);
}
bool PlayerPrefs::DeleteAll() {
    return Current().DeleteAll();
}
void PlayerPrefs::Save() {
    Current().Save();
}

PrefsStore& PlayerPrefs::OpenDefault() {
    std::shared_ptr<PrefsStore> store;
    if (auto folder = DataFolder::Ensure()) {
        store = PrefsStore::OpenFile(*folder / PrefsStore::kFileName);
        // OpenFile returns a store object even when the database could not be opened, so IsOpen
        // has to decide. Dropping the closed store leads to the same memory fallback as a missing
        // folder.
        if (store->IsOpen()) {
            Log::Info(Format("PlayerPrefs: using {0}", store->FilePath().string()));
        } else {
            store.reset();
        }
    }
    if (!store) {
        Log::Error("PlayerPrefs: preferences are kept in memory only and will not be saved");
        store = PrefsStore::OpenMemory();
    }
    // The slot shares ownership, which keeps the returned reference valid after the local pointer
    // is gone, until another store replaces this one.
    CurrentSlot() = store;
    return *store;
}

void PlayerPrefs::SetStore(std::shared_ptr<PrefsStore> store) {
    CurrentSlot() = std::move(store);
}

std::shared_ptr<PrefsStore> PlayerPrefs::Store() {
    return CurrentSlot();
}

}  // namespace tw
