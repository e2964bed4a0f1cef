#pragma once

#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "framework/core/ReferenceManager.h"
#include "framework/core/ReferenceObject.h"
#include "framework/core/ReflectExtension.h"

namespace Skerrow {

// Keeps reference-counted objects of class T by name, in the order they were made. An
// immediate manager discards an object as soon as its count drops to 0; a deferred one
// leaves that to DiscardReferenceEmpty.
//
// T is made by reflection with the arguments (name, this manager): T needs a registered
// public constructor taking (std::string, ReferenceManager*), and the manager's own class
// must be registered (see RegisterReferenceManager) so that the argument can be matched.
template <class T>
class TReferenceManager : public ReferenceManager {
    static_assert(std::is_base_of_v<ReferenceObject, T>);

  public:
    TReferenceManager() : TReferenceManager(false) {}
    explicit TReferenceManager(bool bImmediate) : mImmediate(bImmediate) {}
    TReferenceManager(const TReferenceManager&) = delete;
    TReferenceManager& operator=(const TReferenceManager&) = delete;
    // Objects that outlive their manager stop reporting to it.
    ~TReferenceManager() override {
        for (auto& entry : mReferenceDictionary)
            if (entry.second->mManager == this)
                entry.second->mManager = nullptr;
    }

    bool Contains(const std::string& rName) const { return mIndex.count(rName) != 0; }

    std::shared_ptr<T> Get(const std::string& rName) const {
        auto it = mIndex.find(rName);
        return it == mIndex.end() ? nullptr : it->second->second;
    }

    // The count is left alone: a new object starts at 0 and the caller increments it.
    std::shared_ptr<T> GetOrCreateObject(const std::string& rName) {
        std::shared_ptr<T> result;
        GetOrCreateObject(rName, result);
        return result;
    }
    // True when this call made the object.
    bool GetOrCreateObject(const std::string& rName, std::shared_ptr<T>& rResult) {
        if ((rResult = Get(rName)))
            return false;
        // The manager is handed over without ownership.
        std::shared_ptr<tw::Reflected> self(std::shared_ptr<tw::Reflected>(),
                                            static_cast<tw::Reflected*>(this));
        rResult = ReflectExtension::TConstruct<T>(tw::TypeOf<T>(),
                                                  {tw::Value(rName), tw::Value(std::move(self))});
        if (!rResult)
            return false;
        Insert(rName, rResult);
        return true;
    }

    void HandleReferenceEmpty(ReferenceObject& rObject) override {
        if (!mImmediate)
            return;
        auto it = mIndex.find(rObject.Name());
        if (it == mIndex.end() || it->second->second.get() != &rObject)
            return;
        std::shared_ptr<T> keep = it->second->second;
        Erase(it);
        keep->Discard();
    }

    // Discards the objects that are empty when the sweep starts and still empty when it
    // reaches them, in insertion order; then removes them. The sweep walks a snapshot, so
    // discards that change the map do not disturb it.
    void DiscardReferenceEmpty() {
        std::vector<Entry> snapshot;
        for (const Entry& entry : mReferenceDictionary)
            if (entry.second->ReferenceCount() == 0)
                snapshot.push_back(entry);
        std::vector<Entry> discarded;
        for (const Entry& entry : snapshot) {
            if (!IsMapped(entry) || entry.second->ReferenceCount() != 0)
                continue;
            entry.second->Discard();
            discarded.push_back(entry);
        }
        for (const Entry& entry : discarded)
            Remove(entry);
    }

    // Discards every object whatever its count, then forgets them. Objects made by the
    // discards themselves stay.
    void DiscardAllAndClear() {
        std::vector<Entry> snapshot(mReferenceDictionary.begin(), mReferenceDictionary.end());
        for (const Entry& entry : snapshot)
            if (IsMapped(entry))
                entry.second->Discard();
        for (const Entry& entry : snapshot)
            Remove(entry);
    }

    bool IsImmediate() const { return mImmediate; }
    size_t Count() const { return mReferenceDictionary.size(); }
    // The names in insertion order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        out.reserve(mReferenceDictionary.size());
        for (const Entry& entry : mReferenceDictionary)
            out.push_back(entry.first);
        return out;
    }

  private:
    using Entry = std::pair<std::string, std::shared_ptr<T>>;
    using List = std::list<Entry>;

    void Insert(const std::string& rName, const std::shared_ptr<T>& rObject) {
        mReferenceDictionary.emplace_back(rName, rObject);
        mIndex[rName] = std::prev(mReferenceDictionary.end());
    }
    void Erase(typename std::unordered_map<std::string, typename List::iterator>::iterator it) {
        mReferenceDictionary.erase(it->second);
        mIndex.erase(it);
    }
    // Is the name still mapped to this very object?
    bool IsMapped(const Entry& entry) const {
        auto it = mIndex.find(entry.first);
        return it != mIndex.end() && it->second->second == entry.second;
    }
    void Remove(const Entry& entry) {
        auto it = mIndex.find(entry.first);
        if (it != mIndex.end() && it->second->second == entry.second)
            Erase(it);
    }

    // Insertion order, with an index by name.
    List mReferenceDictionary;
    std::unordered_map<std::string, typename List::iterator> mIndex;
    bool mImmediate = false;
};

}  // namespace Skerrow
