#include "framework/core/Module.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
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

void Module::Initialize() {
    std::string key = PrefsKey();
    if (tw::PlayerPrefs::HasKey(key)) {
        std::string text = tw::PlayerPrefs::GetString(key);
        tw::ReadResult r = tw::FromJson(*this, text);
        if (!r) {
            // All or nothing: the module keeps its asset values, and the player's text is
            // kept aside before the next write replaces it.
            tw::Log::Error(
                tw::Format("{0}: the saved text cannot be read ({1}); it is kept under {2}", key,
                           r.error, BackupKey()),
                this);
            tw::PlayerPrefs::SetString(BackupKey(), text);
        }
    }
    OnInitializePost();
}

void Module::Update() {
    // A module created during the pass is visited from the next pass on.
    size_t count = InstanceList.size();
    for (size_t i = 0; i < count; ++i)
        InstanceList[i]->DoUpdate();
}

void Module::DoUpdate() {
    if (mDirty && tw::Time::GameTime() - mDirtyUpdateTime >= DirtyUpdateDelay) {
        OnDirtyUpdate();
        mDirty = false;
    }
    OnUpdate();
}

void Module::OnDirtyUpdate() {
    mDirtyUpdateTime = tw::Time::GameTime();
    tw::PlayerPrefs::SetString(PrefsKey(), tw::ToJson(*this));
    if (!mPropertyChanged.empty()) {
        auto handlers = mPropertyChanged;
        for (auto& [token, h] : handlers)
            h(this);
    }
}

void Module::FlushOnQuit() {
    for (Module* m : InstanceList) {
        if (tw::IsAlive(m) && m->mDirty) {
            m->OnDirtyUpdate();
            m->mDirty = false;
        }
    }
}

}  // namespace Skerrow
