/*
 * Shows and hides the debug panel and fills it from the debugger's command list. Each opening
 * takes a new copy of that list and rebuilds the entries from it, so commands registered while the
 * panel is open appear only after another refresh.
 */
#include "game/ui/widgets/UIDebug.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

#include "game/debug/Debugger.h"

namespace Game::Tidewend {

UIDebug::UIDebug() {
    DebugList.PrefabName = UIDebugItem::kTemplateName;
    AnswerMessage("BtnClose", [this] { BtnClose(); });
}

void UIDebug::Awake() {
    if (DebugList.List.Get() == nullptr)
        DebugList.List = GetGameObject()->GetComponentInChildren<tw::ui::ScrollRect>(true);
    if (DebugList.PrefabName.empty())
        DebugList.PrefabName = UIDebugItem::kTemplateName;
}

void UIDebug::Switch() {
    tw::GameObject* go = GetGameObject();
    go->SetActive(!go->ActiveSelf());
    // Read again after the change: true here means that the panel has just opened.
    if (go->ActiveSelf())
        Refresh();
}

void UIDebug::Refresh() {
    // The entries go before the commands they point into.
    DebugList.Clear();
    mCommands = Debugger::Instance()->DebugList;
    DebugList.UpdateList(&mCommands);
}

void UIDebug::BtnClose() {
    GetGameObject()->SetActive(false);
}

// The entries are cleared while the copied commands they point into still exist.
void UIDebug::OnDestroy() {
    DebugList.Clear();
}

}  // namespace Game::Tidewend
