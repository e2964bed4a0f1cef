#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/SingletonSetting.h"

namespace Skerrow {

// A persistent module: a settings asset loaded as an independent copy, restored from its
// saved JSON in preference storage, and written back at most once per second of game
// time after it was marked changed.
class Module : public SingletonSetting {
  public:
    static inline const std::string kPerfKeyPost = "_Prefs";
    static inline float DirtyUpdateDelay = 1.0f;
    // Every module created so far, in creation order; never shrinks.
    static inline std::vector<Module*> InstanceList;

    using ChangedHandler = std::function<void(Module*)>;
    // Raised after each write of this module; returns a token for the removal.
    int AddPropertyChanged(ChangedHandler handler);
    void RemovePropertyChanged(int token);

    // Restores the saved text, then runs OnInitializePost.
    void Initialize() override;
    virtual void OnUpdate() {}
    virtual void OnInitializePost() {}

    void SetDirty() { mDirty = true; }
    bool IsDirty() const { return mDirty; }

    // One pass over InstanceList; the pump component calls it once per frame.
    static void Update();
    void DoUpdate();
    // Writes the module now.
    void OnDirtyUpdate();

    // The run-time class name without namespace, then "_Prefs".
    std::string PrefsKey() const;
    // Where an unreadable saved text is kept before anything can replace it.
    std::string BackupKey() const { return PrefsKey() + "_Unreadable"; }

    // At a normal quit, writes once more every existing module with unwritten changes.
    static void FlushOnQuit();

  protected:
    bool mDirty = false;
    float mDirtyUpdateTime = 0.0f;

  private:
    std::vector<std::pair<int, ChangedHandler>> mPropertyChanged;
    int mNextHandlerToken = 1;
};

}  // namespace Skerrow
