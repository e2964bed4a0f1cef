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
    // Every live module, in creation order. A destroyed module leaves it: at once, or,
    // when a pass is walking the list, as soon as the pass ends (its entry is null until
    // then).
    static inline std::vector<Module*> InstanceList;

    ~Module() override;

    using ChangedHandler = std::function<void(Module*)>;
    // Raised after each write of this module; returns a token for the removal.
    int AddPropertyChanged(ChangedHandler handler);
    void RemovePropertyChanged(int token);

    // Restores the saved text, then runs OnInitializePost.
    void Initialize() override;
    virtual void OnUpdate() {}
    virtual void OnInitializePost() {}

    void SetDirty();
    bool IsDirty() const { return mDirty; }
    // Game time of the first mark since the last write; meaningful while IsDirty().
    float DirtySince() const { return mDirtySince; }
    // Game time of the last write.
    float WrittenAt() const { return mDirtyUpdateTime; }
    // MD5 (hexadecimal) of the last text this module wrote in this run; empty before.
    const std::string& WrittenDigest() const { return mWrittenDigest; }
    // MD5 (hexadecimal) of the stored text read back at the start; empty when none was.
    const std::string& RestoredDigest() const { return mRestoredDigest; }

    // One pass over InstanceList; the pump component calls it once per frame.
    static void Update();
    void DoUpdate();
    // Writes the module now.
    void OnDirtyUpdate();

    // The run-time class name without namespace, then "_Prefs".
    std::string PrefsKey() const;
    // The first key an unreadable stored value is kept under before anything can replace
    // it; later ones add "_2", "_3", ...
    std::string BackupKey() const { return PrefsKey() + "_Unreadable"; }

    // At a normal quit, writes once more every existing module with unwritten changes,
    // including modules made during the flush.
    static void FlushOnQuit();

  protected:
    bool mDirty = false;
    float mDirtyUpdateTime = 0.0f;

  private:
    // Reads the stored value into the fields, or keeps an unreadable one aside.
    void Restore();
    // Removes entries of destroyed modules once no pass is walking the list.
    static void Prune();

    // Set when an unreadable stored value could not be kept aside: it stays the only
    // copy, so this module never writes over it.
    bool mKeepsStoredValue = false;
    float mDirtySince = 0.0f;
    // What fault runs compare with the store, which holds the texts themselves.
    std::string mWrittenDigest;
    std::string mRestoredDigest;
    static inline int sPassDepth = 0;
    std::vector<std::pair<int, ChangedHandler>> mPropertyChanged;
    int mNextHandlerToken = 1;
};

}  // namespace Skerrow
