/*
 * Instantiates a UI template under the fixture's root and checks that the copy works as a widget
 * of its own. SetUp registers the types and installs the field copy hooks before the fixture
 * starts, and TearDown restores the earlier hooks after it ends. Rects, colour and slider value
 * are read from the copy, then a tap shows which object its click call reaches.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/serialize/ComponentCopy.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRegistration.h"

namespace tw::ui {
namespace {

// Counts the "Open" messages it gets.
class Opener : public Behaviour {
  public:
    int opened = 0;
    Opener() {
        AnswerMessage("Open", [this] { ++opened; });
    }
};

class TemplateTest : public UiFixture {
  protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterUiTypes();
        Class<Opener>("Test.Opener").Base<Behaviour>();
        // Taken before the swap: the installed hooks outlive this fixture, so TearDown needs the
        // old set to put back.
        previous = InstalledComponentCopyHooks();
        InstallFieldCopyHooks();
        UiFixture::SetUp();
    }
    void TearDown() override {
        UiFixture::TearDown();
        InstallComponentCopyHooks(previous);
    }
    ComponentCopyHooks previous;
};

TEST_F(TemplateTest, AWidgetTemplateCopiesItsRectsLayoutAndAuthoredClicks) {
    GameObject* tmpl = GameObject::CreateTemplate("Panel");
    RectTransform* panel = tmpl->AddComponent<RectTransform>();
    // Anchors and pivot share the parent's lower right corner, so the offset of -10 places the
    // right edge: 1280 - 10 - 300 gives the left edge 970 expected below.
    panel->SetAnchors({1, 0}, {1, 0});
    panel->SetPivot({1, 0});
    panel->SetSizeDelta({300, 200});
    panel->SetAnchoredPosition({-10, 10});
    auto* grid = tmpl->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetConstraint(GridConstraint::FixedColumnCount, 2);
    tmpl->AddComponent<Opener>();
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = GameObject::Create("Cell" + std::to_string(i), tmpl->GetTransform());
        cell->AddComponent<RectTransform>();
        cell->AddComponent<Image>()->SetColor(Color(0, 1, 0, 1));
        cell->AddComponent<Button>()->PersistentOnClick().AddCall(tmpl, "Open");
    }
    GameObject* slider = GameObject::Create("Slider", tmpl->GetTransform());
    // Inactive, so the lookup on the copy has to pass true to find the slider.
    slider->SetActive(false);
    slider->AddComponent<RectTransform>();
    auto* s = slider->AddComponent<Slider>();
    s->SetRange(0, 10);
    s->SetValueWithoutNotify(4);

    GameObject* copy = Instantiate(tmpl, root->GetTransform());
    ASSERT_NE(copy, nullptr);
    RectTransform* rt = copy->GetComponent<RectTransform>();
    Rect box = RectTransformUtility::ScreenBounds(*rt, nullptr);
    EXPECT_EQ(box, Rect(970, 10, 300, 200));
    // The third cell sits in the second row, first column.
    RectTransform* third =
        copy->GetTransform()->Find("Cell2")->GetGameObject()->GetComponent<RectTransform>();
    EXPECT_EQ(RectTransformUtility::ScreenBounds(*third, nullptr), Rect(970, 110, 100, 50));
    EXPECT_EQ(third->GetComponent<Image>()->GetColor(), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(copy->GetComponentInChildren<Slider>(true)->GetValue(), 4);

    // The centre of the third cell, 970 + 50 and 110 + 25. Its call was authored against the
    // template, so the copy counts it only if the target was remapped.
    EventSystem::Tap({1020, 135}, 0);
    EXPECT_EQ(copy->GetComponent<Opener>()->opened, 1);
    EXPECT_EQ(tmpl->GetComponent<Opener>()->opened, 0);
}

}  // namespace
}  // namespace tw::ui
