#pragma once

#include "framework/core/GameObjectPrefab.h"
#include "framework/core/MulticastDelegate.h"

namespace Game::Tidewend {

// A pooled list entry showing one data object it does not own. TItem names the entry
// kind of the list it belongs to; one body serves every data type.
template <class TItem, class TData>
class TListItem : public Skerrow::GameObjectPrefab {
  public:
    using SelectEvent = Skerrow::MulticastDelegate<TListItem*>;

    TData* Data = nullptr;
    // With the entry when it is clicked, with none when it drops its selection.
    SelectEvent OnSelect{"TListItem.OnSelect"};

    virtual void SetData(TData* rData, bool bSelect) {
        Data = rData;
        mSelect = bSelect;
        Refresh();
    }
    // Shows the data; every entry kind overrides it.
    virtual void Refresh() {}

    void OnClick() { OnSelect.Invoke(this); }
    void OnUnselect() { OnSelect.Invoke(nullptr); }
    bool IsSelected() const { return mSelect; }

  protected:
    bool mSelect = false;
};

}  // namespace Game::Tidewend
