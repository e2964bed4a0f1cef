/*
 * Keeps a scroll view's rows in step with a caller's list by rebuilding them from scratch.
 * UpdateList drops the old source and stores the new one, Refresh frees the shown entries, and
 * Show takes a pooled entry for each element. A click on an entry comes back through
 * OnListItemSelect, which informs the panel and rebuilds again. At most one of the three list
 * pointers is set at a time, and the list behind it must stay alive until it is replaced or
 * cleared.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Delegate.h"
#include "framework/core/MulticastDelegate.h"
#include "game/pool/PrefabMap.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

// A list of data objects shown as pooled entries under a scroll view's content. Every
// change of the data or of the selection rebuilds all entries; entries are only ever
// taken from and returned to the template pool, by the template name PrefabName.
template <class TItem, class TData>
class ListViewControl {
  public:
    using Entry = TListItem<TItem, TData>;
    using RawList = std::vector<TData*>;
    using SharedList = std::vector<std::shared_ptr<TData>>;
    // Values held by the caller; each entry shows one element in place.
    using ValueList = std::vector<TData>;

    // The panel's selection handler.
    Skerrow::MulticastDelegate<TData*> OnSelect{"ListViewControl.OnSelect"};
    tw::Ref<tw::ui::ScrollRect> List;
    std::string PrefabName;

    ListViewControl() = default;
    // The entries' delegates are bound to this object's address, so it can be neither copied nor
    // moved.
    ListViewControl(const ListViewControl&) = delete;
    ListViewControl& operator=(const ListViewControl&) = delete;
    // Entries can outlive the list, so their handlers are removed here; the entries themselves are
    // not returned to the pool.
    ~ListViewControl() {
        for (const tw::Ref<Entry>& entry : mControlList)
            if (Entry* e = entry.Get())
                e->OnSelect.Unsubscribe(Handler());
    }

    const std::vector<tw::Ref<Entry>>& ContentList() const { return mControlList; }
    TData* CurSelect() const { return mSelect; }

    // The list stays the caller's and is read again at every rebuild; none empties the view.
    void UpdateList(const RawList* rList) {
        // The selection is dropped silently, whereas ClearSelect informs the OnSelect handlers.
        mSelect = nullptr;
        // Has to come before the assignment, because Clear resets all three list pointers.
        Clear();
        mRawList = rList;
        Refresh();
    }
    void UpdateList(const SharedList* rList) {
        mSelect = nullptr;
        Clear();
        mSharedList = rList;
        Refresh();
    }
    void UpdateList(const ValueList* rList) {
        mSelect = nullptr;
        Clear();
        mValueList = rList;
        Refresh();
    }
    void Clear() {
        FreeControl();
        mRawList = nullptr;
        mSharedList = nullptr;
        mValueList = nullptr;
    }
    void ClearSelect() {
        if (mSelect != nullptr)
            OnListItemSelect(nullptr);
    }
    void OnListItemSelect(Entry* rItem) {
        // Read before the rebuild, since freeing an entry can clear its Data, as the task row does
        // in OnFree.
        TData* data = rItem ? rItem->Data : nullptr;
        mSelect = data;
        // mSelect is already updated, so a handler that asks CurSelect gets the new value.
        OnSelect.Invoke(data);
        Refresh();
    }
    void Refresh() {
        FreeControl();
        if (mRawList != nullptr) {
            for (TData* data : *mRawList)
                Show(data);
        } else if (mSharedList != nullptr) {
            for (const std::shared_ptr<TData>& data : *mSharedList)
                Show(data.get());
        } else if (mValueList != nullptr) {
            // The entries point into the caller's vector, so after it reallocates they need a
            // Refresh before their data is used again.
            for (const TData& data : *mValueList)
                Show(const_cast<TData*>(&data));
        }
    }
    void FreeControl() {
        if (mControlList.empty())
            return;
        PrefabMap* pool = PrefabMap::Instance();
        for (const tw::Ref<Entry>& ref : mControlList) {
            Entry* entry = ref.Get();
            if (entry == nullptr)
                continue;
            // Must happen before pooling, or an entry reused by another list would still report
            // its clicks here.
            entry->OnSelect.Unsubscribe(Handler());
            if (pool != nullptr)
                pool->TFree(entry);
        }
        mControlList.clear();
    }

  private:
    // Each call builds an equal delegate from the same object and method, which is how a later
    // call can remove an earlier subscription.
    Skerrow::Delegate<void(Entry*)> Handler() {
        return Skerrow::Delegate<void(Entry*)>(this, &ListViewControl::OnListItemSelect);
    }

    void Show(TData* rData) {
        PrefabMap* pool = PrefabMap::Instance();
        TItem* item = pool ? pool->template TAlloc<TItem>(PrefabName) : nullptr;
        if (item == nullptr)
            return;
        Entry* entry = item;
        // Selection is matched by address, so of two elements with equal contents only the chosen
        // one is marked.
        entry->SetData(rData, rData == mSelect);
        entry->OnSelect.Subscribe(Handler());
        if (auto* rect = entry->GetGameObject()->template GetComponent<tw::ui::RectTransform>()) {
            if (tw::ui::ScrollRect* view = List.Get(); view && view->GetContent())
                rect->SetParent(view->GetContent(), false);
            rect->SetLocalScale(tw::Vector3(1.0f, 1.0f, 1.0f));
        }
        mControlList.emplace_back(entry);
    }

    const RawList* mRawList = nullptr;
    const SharedList* mSharedList = nullptr;
    const ValueList* mValueList = nullptr;
    std::vector<tw::Ref<Entry>> mControlList;
    TData* mSelect = nullptr;
};

}  // namespace Game::Tidewend
