#pragma once

#include <functional>
#include <vector>

namespace tw {

// Work that finishes later (a resource or scene load, a request, a build). Routines can
// wait on one; the producer reports progress and completion on the main thread.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return mDone; }
    float Progress() const { return mDone ? 1.0f : mProgress; }

    // A scene load holds at 0.9 until this is true again.
    bool AllowSceneActivation() const { return mAllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { mAllowSceneActivation = allow; }

    // Runs once when the operation completes; at once when it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback) {
        if (mDone) {
            callback(*this);
        } else {
            mCallbacks.push_back(std::move(callback));
        }
    }

    // Producer side.
    void SetProgress(float progress) { mProgress = progress; }
    void Complete() {
        if (mDone)
            return;
        mDone = true;
        auto callbacks = std::move(mCallbacks);
        mCallbacks.clear();
        for (auto& c : callbacks)
            c(*this);
    }

  private:
    bool mDone = false;
    bool mAllowSceneActivation = true;
    float mProgress = 0.0f;
    std::vector<std::function<void(AsyncOperation&)>> mCallbacks;
};

}  // namespace tw
