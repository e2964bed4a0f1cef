#pragma once

#include <string>
#include <vector>

#include "framework/core/GameObjectPrefab.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIPropertiesInfoItem.h"

namespace Game::Tidewend {

class PropertiesBase;

// The stat lines of a property sheet (the player's, while the inventory is shown), one
// entry per line.
class UIPropertiesInfo : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIPropertiesInfo";

    using LineList = ListViewControl<UIPropertiesInfoItem, std::string>;

    // A copy of a template cannot carry the list's set-up: unless set by whoever builds
    // the panel, the scroll view is the first among its own objects and the entries are
    // the line template.
    LineList PropList;

    // Nothing without a scroll view; none empties the list.
    void Refresh(const PropertiesBase* rGenerator);

    const std::vector<std::string>& Lines() const { return mLines; }

  protected:
    void Awake() override;

  private:
    // The lines the list shows, kept while shown.
    std::vector<std::string> mLines;
};

}  // namespace Game::Tidewend
