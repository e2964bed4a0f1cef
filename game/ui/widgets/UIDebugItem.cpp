/*
 * Binds one debug command to its row: Refresh shows the command's name and readies the argument
 * field, and DoAction later reads that field and runs the command. A row without data runs
 * nothing.
 */
#include "game/ui/widgets/UIDebugItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Game::Tidewend {

UIDebugItem::UIDebugItem() {
    AnswerMessage("DoAction", [this] { DoAction(); });
}

void UIDebugItem::DoAction() {
    if (Data == nullptr)
        return;
    std::string arg;
    if (Data->AllowArg1)
        if (tw::ui::InputField* input = Input.Get())
            arg = input->GetText();
    // A copy: a command may add commands, which moves the registry's entries.
    DebugItem command = *Data;
    command.DoAction(arg);
}

void UIDebugItem::Refresh() {
    if (tw::ui::Text* name = Name.Get())
        name->SetText(Data != nullptr ? Data->Name : std::string());
    if (tw::ui::InputField* input = Input.Get()) {
        // Emptied on every refresh, so that a row bound to another command does not keep the old
        // argument.
        input->SetText({});
        input->GetGameObject()->SetActive(Data != nullptr && Data->AllowArg1);
    }
}

}  // namespace Game::Tidewend
