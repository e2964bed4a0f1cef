/*
 * Builds the aim labels in code and registers a builder for each with the template library. The
 * three name labels share BuildNameLabel and differ in component, template name and whether they
 * take a tap. The item label is built apart, as a list whose lines come from the separate item
 * entry template. Root, Label and Backdrop supply the pieces they have in common.
 */
#include "game/ui/hud/HUDTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/objects/PickHUDComponent.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/hud/HUDBuildingCreatingComponent.h"
#include "game/ui/hud/HUDIslandObjectComponent.h"
#include "game/ui/hud/HUDItemComponent.h"
#include "game/ui/hud/HUDItemEntry.h"
#include "game/ui/hud/HUDStorageComponent.h"

namespace Game::Tidewend {

namespace {

// Size of an item entry and also of the grid's cells, so the two must stay equal for a line to fit
// its cell.
constexpr tw::Vector2 kLineSize{220.0f, 28.0f};
constexpr tw::Vector2 kNameSize{200.0f, 44.0f};

tw::GameObject* Root(const char* rName, tw::Vector2 rSize) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    auto* rect = root->AddComponent<tw::ui::RectTransform>();
    rect->SetSizeDelta(rSize);
    return root;
}

// Adds a "Name" child that fills rParent and returns its text. The parent must already have its
// RectTransform, which Root sees to.
tw::ui::Text* Label(tw::GameObject& rParent, int nSize) {
    tw::ui::RectTransform* rect =
        tw::ui::RectTransform::Create("Name", rParent.GetComponent<tw::ui::RectTransform>());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* text = rect->GetGameObject()->AddComponent<tw::ui::Text>();
    text->SetFontSize(nSize);
    text->SetAlignment(tw::TextAnchor::MiddleCenter);
    // The text takes no hits, so a label with a tap is hit through its backdrop and one without a
    // tap not at all.
    text->SetRaycastTarget(false);
    return text;
}

// A dark backdrop; only labels with a tap take hits, so the others never cover the aim.
void Backdrop(tw::GameObject& rRoot, bool bHits) {
    auto* back = rRoot.AddComponent<tw::ui::Image>();
    back->SetSprite(tw::SpriteRegistry::Find("ui_panel_dark"));
    back->SetColor(tw::Color(1, 1, 1, 0.75f));
    back->SetRaycastTarget(bHits);
}

tw::GameObject* BuildItemEntry() {
    tw::GameObject* root = Root(HUDItemEntry::kTemplateName, kLineSize);
    root->AddComponent<HUDItemEntry>()->Text = Label(*root, 18);
    return root;
}

// The lines stack downwards from the label's top; the content grows with them.
tw::GameObject* BuildItemLabel() {
    tw::GameObject* root = Root(PickHUDLabel::kItem, {kLineSize.x, kLineSize.y * 4});
    auto* label = root->AddComponent<HUDItemComponent>();
    auto* view = root->AddComponent<tw::ui::ScrollRect>();
    // Scrolling is off on both axes; the view is here as the part HUDItemComponent hands to its
    // list view.
    view->SetHorizontal(false);
    view->SetVertical(false);
    tw::ui::RectTransform* content =
        tw::ui::RectTransform::Create("Content", root->GetComponent<tw::ui::RectTransform>());
    content->SetAnchors({0, 1}, {1, 1});
    // A pivot on the top edge keeps the top in place while the fitter changes the height, so added
    // lines extend the content downwards.
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0, 0});
    // The backdrop sits on the content, not on the root, so it follows the height of the lines
    // rather than the fixed four-line root of 220 by 112.
    Backdrop(*content->GetGameObject(), false);
    auto* grid = content->GetGameObject()->AddComponent<tw::ui::GridLayoutGroup>();
    grid->SetCellSize(kLineSize);
    grid->SetConstraint(tw::ui::GridConstraint::FixedColumnCount, 1);
    content->GetGameObject()->AddComponent<tw::ui::ContentSizeFitter>()->SetVerticalFit(
        tw::ui::FitMode::PreferredSize);
    view->SetContent(content);
    label->List = view;
    return root;
}

// TLabel needs a Name text and, when bTap is set, must answer the "OnClick" message, as the
// storage and building labels do in their constructors.
template <class TLabel>
tw::GameObject* BuildNameLabel(const char* rName, bool bTap) {
    tw::GameObject* root = Root(rName, kNameSize);
    Backdrop(*root, bTap);
    auto* label = root->AddComponent<TLabel>();
    label->Name = Label(*root, 20);
    // The call goes to the root by message name, so this string must match the one the label
    // passes to AnswerMessage.
    if (bTap)
        root->AddComponent<tw::ui::Button>()->PersistentOnClick().AddCall(root, "OnClick");
    return root;
}

tw::GameObject* BuildStorageLabel() {
    return BuildNameLabel<HUDStorageComponent>(PickHUDLabel::kStorage, true);
}
tw::GameObject* BuildBuildingCreatingLabel() {
    return BuildNameLabel<HUDBuildingCreatingComponent>(PickHUDLabel::kBuildingCreating, true);
}
tw::GameObject* BuildIslandObjectLabel() {
    return BuildNameLabel<HUDIslandObjectComponent>(PickHUDLabel::kIslandObject, false);
}

}  // namespace

void HUDTemplates::Register() {
    struct Entry {
        const char* Name;
        TemplateLibrary::Builder Build;
    };
    // The item entry belongs with the item label: HUDItemComponent uses its name as the default
    // EntryPrefabName for its lines.
    constexpr Entry kEntries[] = {
        {HUDItemEntry::kTemplateName, &BuildItemEntry},
        {PickHUDLabel::kItem, &BuildItemLabel},
        {PickHUDLabel::kStorage, &BuildStorageLabel},
        {PickHUDLabel::kBuildingCreating, &BuildBuildingCreatingLabel},
        {PickHUDLabel::kIslandObject, &BuildIslandObjectLabel},
    };
    // Names already in the library are skipped, so a second call changes nothing and an earlier
    // builder keeps its place.
    for (const Entry& entry : kEntries)
        if (!TemplateLibrary::Contains(entry.Name))
            TemplateLibrary::Register(entry.Name, entry.Build);
}

}  // namespace Game::Tidewend
