/*
 * Restores, saves and pumps the modules in InstanceList. Initialize reads the stored JSON into a
 * module; after SetDirty marks it, either the regular pass or the quit flush writes it back
 * through OnDirtyUpdate. Both walk the shared list under a depth count, and Prune drops the
 * entries of dead modules once that count is back at zero.
 */
#include "framework/core/Module.h"

#include "engine/core/Digest.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/serialize/FieldJson.h"

namespace Skerrow {

int Module::AddPropertyChanged(ChangedHandler handler) {
    int token = mNextHandlerToken++;
    mPropertyChanged.emplace_back(token, std::move(handler));
    return token;
}

void Module::RemovePropertyChanged(int token) {
    for (auto it = mPropertyChanged.begin(); it != mPropertyChanged.end(); ++it) {
        if (it->first == token) {
            mPropertyChanged.erase(it);
            return;
        }
    }
}

std::string Module::PrefsKey() const {
    const tw::TypeInfo* t = tw::TypeOfObject(*this);
    return (t ? t->Name() : std::string("Module")) + kPerfKeyPost;
}

namespace {

const char* KindName(tw::PrefsStore::ValueKind kind) {
    using Kind = tw::PrefsStore::ValueKind;
    switch (kind) {
        case Kind::Integer:
            return "an integer";
        case Kind::Real:
            return "a real number";
        case Kind::Bytes:
            return "bytes";
        case Kind::Null:
            return "null";
        case Kind::Missing:
            return "unreadable";
        default:
            return "a text";
    }
}

// Counts the passes walking InstanceList, so that no entry is erased under them.
class PassScope {
  public:
    explicit PassScope(int& depth) : mDepth(depth) { ++mDepth; }
    ~PassScope() { --mDepth; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

  private:
    int& mDepth;
};

}  // namespace

Module::~Module() {
    for (auto it = InstanceList.begin(); it != InstanceList.end(); ++it) {
        if (*it == this) {
            // Blanking the entry keeps the later ones at their positions, so a pass that walks by
            // index neither skips a module nor runs past the end.
            if (sPassDepth > 0)
                *it = nullptr;
            else
                InstanceList.erase(it);
            return;
        }
    }
}

void Module::Initialize() {
    // Comes first so that OnInitializePost already sees the restored values.
    Restore();
    OnInitializePost();
}

void Module::Restore() {
    std::string key = PrefsKey();
    if (!tw::PlayerPrefs::HasKey(key))
        return;
    // HasKey made a store current if there was none.
    std::shared_ptr<tw::PrefsStore> store = tw::PlayerPrefs::Store();
    if (!store)
        return;
    std::string why;
    const tw::PrefsStore::ValueKind kind = store->KindOf(key);
    if (kind == tw::PrefsStore::ValueKind::Text) {
        const std::string text = store->GetString(key);
        tw::ReadResult r = tw::FromJson(*this, text);
        if (r) {
            // Taken from the text as it was stored, not from a new serialization, which could
            // differ from it.
            mRestoredDigest = tw::Digest::HexOf("MD5", text);
            return;
        }
        why = r.error;
    } else {
        why = tw::Format("the stored value is {0}", KindName(kind));
    }
    // All or nothing: the module keeps its asset values, and the player's value is kept
    // aside, as it is, before the next write replaces it.
    std::string kept = store->CopyToNewKey(key, BackupKey());
    // An empty key means that no copy was made.
    if (!kept.empty()) {
        tw::Log::Error(tw::Format("{0}: the saved text cannot be read ({1}); it is kept under {2}",
                                  key, why, kept),
                       this);
        return;
    }
    mKeepsStoredValue = true;
    tw::Log::Error(tw::Format("{0}: the saved text cannot be read ({1}) nor kept aside; it stays "
                              "as it is and this module saves nothing this run",
                              key, why),
                   this);
}

void Module::SetDirty() {
    // Only the first mark sets the time; later marks leave it, so it tells how long the oldest
    // unwritten change has waited.
    if (!mDirty)
        mDirtySince = tw::Time::GameTime();
    mDirty = true;
}

void Module::Update() {
    {
        PassScope pass(sPassDepth);
        // A module created during the pass is visited from the next pass on.
        size_t count = InstanceList.size();
        // Access by index stays valid when a module added during the pass makes the vector
        // reallocate.
        for (size_t i = 0; i < count; ++i) {
            if (Module* m = InstanceList[i]; tw::IsAlive(m))
                m->DoUpdate();
        }
    }
    Prune();
}

void Module::DoUpdate() {
    // The delay counts from the last write, not from the mark. With a delay of 1, a write at 10.0
    // and a mark at 10.2, the next write waits until 11.0; a mark at 15.0 is written in the next
    // pass.
    if (mDirty && tw::Time::GameTime() - mDirtyUpdateTime >= DirtyUpdateDelay) {
        OnDirtyUpdate();
        mDirty = false;
    }
    // Runs after the write check, so a change marked in here is written in a later pass at the
    // earliest.
    OnUpdate();
}

void Module::OnDirtyUpdate() {
    mDirtyUpdateTime = tw::Time::GameTime();
    if (mKeepsStoredValue)
        return;
    const std::string text = tw::ToJson(*this);
    // The digest moves on only when the store took the text, so it keeps describing the last text
    // really written.
    if (tw::PlayerPrefs::SetString(PrefsKey(), text))
        mWrittenDigest = tw::Digest::HexOf("MD5", text);
    if (!mPropertyChanged.empty()) {
        // Handlers are called from a copy, because one of them may add or remove a subscription
        // and so change the vector during the loop. A handler removed meanwhile is still called
        // this time.
        auto handlers = mPropertyChanged;
        for (auto& [token, h] : handlers)
            h(this);
    }
}

void Module::FlushOnQuit() {
    {
        PassScope pass(sPassDepth);
        // The size is read again each time: a changed handler may create a module.
        for (size_t i = 0; i < InstanceList.size(); ++i) {
            Module* m = InstanceList[i];
            if (tw::IsAlive(m) && m->mDirty) {
                m->OnDirtyUpdate();
                m->mDirty = false;
            }
        }
    }
    Prune();
}

void Module::Prune() {
    // The callers close their PassScope before calling, so the depth is above zero here only when
    // one pass runs inside another; the outer one then prunes.
    if (sPassDepth > 0)
        return;
    std::erase_if(InstanceList, [](Module* m) { return !tw::IsAlive(m); });
}

}  // namespace Skerrow
