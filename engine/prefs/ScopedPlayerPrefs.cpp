/*
 * Swaps in a new PlayerPrefs store on construction and puts the earlier one back on destruction,
 * so nested scopes must end in reverse order of creation.
 */
#include "engine/prefs/ScopedPlayerPrefs.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace tw {

ScopedPlayerPrefs::ScopedPlayerPrefs()
    : mStore(PrefsStore::OpenMemory()), mPrevious(PlayerPrefs::Store()) {
    PlayerPrefs::SetStore(mStore);
}

ScopedPlayerPrefs::ScopedPlayerPrefs(const std::filesystem::path& file)
    : mStore(PrefsStore::OpenFile(file)), mPrevious(PlayerPrefs::Store()) {
    PlayerPrefs::SetStore(mStore);
}

ScopedPlayerPrefs::~ScopedPlayerPrefs() {
    PlayerPrefs::SetStore(std::move(mPrevious));
}

}  // namespace tw
