#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/Delegate.h"

namespace Skerrow {

// The log line for a handler whose engine object is gone.
inline void ReportDestroyedTarget(const char* where, int instanceId) {
    tw::Log::Error(
        tw::Format("{0}: the target object (instance {1}) of a handler was destroyed while still "
                   "subscribed; the handler is skipped",
                   where, instanceId));
}

// A list of handlers called in subscription order. The list is immutable: subscribe and
// unsubscribe swap in a new one (compare-and-swap, no lock), so a raise always runs
// exactly the handlers present when it started, whatever they subscribe or unsubscribe.
template <class... Args>
class MulticastDelegate {
  public:
    using Handler = Delegate<void(Args...)>;

    // The name appears in log lines about this list.
    explicit MulticastDelegate(const char* name = "MulticastDelegate") : mName(name) {}
    // Copies share the current list (it never changes in place).
    MulticastDelegate(const MulticastDelegate& other)
        : mName(other.mName), mHandlers(other.mHandlers.load(std::memory_order_acquire)) {}
    MulticastDelegate& operator=(const MulticastDelegate& other) {
        if (this != &other)
            mHandlers.store(other.mHandlers.load(std::memory_order_acquire));
        return *this;
    }

    // Appends, also when the handler is there already. An empty handler is ignored.
    void Subscribe(Handler handler) {
        if (!handler)
            return;
        std::shared_ptr<const List> current = mHandlers.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            auto list = std::make_shared<List>();
            if (current) {
                list->reserve(current->size() + 1);
                *list = *current;
            }
            list->push_back(handler);
            next = std::move(list);
        } while (!mHandlers.compare_exchange_weak(current, next, std::memory_order_acq_rel,
                                                  std::memory_order_acquire));
    }

    // Removes the last equal handler; nothing when there is none.
    void Unsubscribe(const Handler& handler) {
        std::shared_ptr<const List> current = mHandlers.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            if (!current)
                return;
            auto found = current->size();
            for (auto i = current->size(); i-- > 0;) {
                if ((*current)[i] == handler) {
                    found = i;
                    break;
                }
            }
            if (found == current->size())
                return;
            if (current->size() == 1) {
                next = nullptr;
            } else {
                auto list = std::make_shared<List>();
                list->reserve(current->size() - 1);
                list->insert(list->end(), current->begin(), current->begin() + found);
                list->insert(list->end(), current->begin() + found + 1, current->end());
                next = std::move(list);
            }
        } while (!mHandlers.compare_exchange_weak(current, next, std::memory_order_acq_rel,
                                                  std::memory_order_acquire));
    }

    MulticastDelegate& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }
    MulticastDelegate& operator-=(const Handler& handler) {
        Unsubscribe(handler);
        return *this;
    }

    void Clear() { mHandlers.store(nullptr, std::memory_order_release); }

    bool HasHandlers() const { return mHandlers.load(std::memory_order_acquire) != nullptr; }
    int Count() const {
        auto list = mHandlers.load(std::memory_order_acquire);
        return list ? static_cast<int>(list->size()) : 0;
    }
    bool Contains(const Handler& handler) const {
        auto list = mHandlers.load(std::memory_order_acquire);
        if (!list)
            return false;
        for (const Handler& h : *list) {
            if (h == handler)
                return true;
        }
        return false;
    }

    // Calls the handlers present now, in order; with none it returns at once. A handler
    // whose engine object was destroyed while still subscribed is a bug of its owner: it
    // is logged and skipped rather than called on a dead object.
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> list = mHandlers.load(std::memory_order_acquire);
        if (!list)
            return;
        for (const Handler& handler : *list) {
            if (handler.IsTargetDestroyed()) {
                ReportDestroyedTarget(mName, handler.TargetInstanceId());
                continue;
            }
            handler(args...);
        }
    }

    const char* Name() const { return mName; }

  private:
    using List = std::vector<Handler>;

    const char* mName;
    // Null when empty, so that a raise without listeners costs one load.
    std::atomic<std::shared_ptr<const List>> mHandlers;
};

// A multicast delegate that only its owner raises; everyone may subscribe and unsubscribe.
template <class TOwner, class... Args>
class Event {
  public:
    using Handler = typename MulticastDelegate<Args...>::Handler;

    explicit Event(const char* name) : mList(name) {}

    void Subscribe(Handler handler) { mList.Subscribe(std::move(handler)); }
    void Unsubscribe(const Handler& handler) { mList.Unsubscribe(handler); }
    Event& operator+=(Handler handler) {
        mList.Subscribe(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        mList.Unsubscribe(handler);
        return *this;
    }

    bool HasHandlers() const { return mList.HasHandlers(); }
    int Count() const { return mList.Count(); }
    bool Contains(const Handler& handler) const { return mList.Contains(handler); }
    const char* Name() const { return mList.Name(); }

  private:
    friend TOwner;
    void Invoke(Args... args) const { mList.Invoke(std::forward<Args>(args)...); }
    void Clear() { mList.Clear(); }

    MulticastDelegate<Args...> mList;
};

}  // namespace Skerrow
