#pragma once

#include "engine/core/Object.h"
#include "game/debug/DebugItem.h"
#include "game/ui/widgets/TListItem.h"

namespace tw::ui {
class InputField;
class Text;
}  // namespace tw::ui

namespace Game::Tidewend {

// A debug panel entry: the command's name and, for a command that takes an argument, a
// field for it. Its button sends it the message "DoAction".
class UIDebugItem : public TListItem<UIDebugItem, DebugItem> {
  public:
    static constexpr const char* kTemplateName = "UIDebugItem";
    tw::Ref<tw::ui::Text> Name;
    tw::Ref<tw::ui::InputField> Input;

    UIDebugItem();
    // Runs the command with the field's text when it takes an argument, else with none.
    void DoAction();
    // Shows the name; the field shows (emptied) only for a command with an argument.
    void Refresh() override;
};

}  // namespace Game::Tidewend
