#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tw::ui {

// A list of listeners raised in the order they were added. A raise runs the listeners
// present when it began: one added meanwhile waits for the next raise, one removed
// meanwhile is not called any more. No allocation once the list has grown.
template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // A token for RemoveListener; an empty listener is refused (0).
    int AddListener(Listener listener) {
        if (!listener)
            return 0;
        int token = ++mLastToken;
        mEntries.push_back({token, std::move(listener)});
        return token;
    }
    // False when no listener has that token.
    bool RemoveListener(int token) {
        for (Entry& e : mEntries) {
            if (e.token == token && e.listener) {
                e.listener = nullptr;
                Compact();
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (Entry& e : mEntries)
            e.listener = nullptr;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const Entry& e : mEntries)
            n += e.listener ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++mDepth;
        size_t count = mEntries.size();
        for (size_t i = 0; i < count && i < mEntries.size(); ++i) {
            if (mEntries[i].listener) {
                // A copy: the listener may remove itself while it runs.
                Listener run = mEntries[i].listener;
                run(args...);
            }
        }
        --mDepth;
        Compact();
    }

  private:
    struct Entry {
        int token;
        Listener listener;
    };
    void Compact() {
        if (mDepth > 0)
            return;
        std::erase_if(mEntries, [](const Entry& e) { return !e.listener; });
    }

    std::vector<Entry> mEntries;
    int mLastToken = 0;
    int mDepth = 0;
};

}  // namespace tw::ui
