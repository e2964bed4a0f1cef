/*
 * Checks small helper widgets: two fitters that size a backdrop to a text or to another rectangle,
 * a gate that runs behaviours only while visible, and a text entry. The fitters work during the
 * frame, so the tests set their fields, run a frame and then read the size. Errors are counted
 * from the captured log, which shows that a fitter without a reference complains once and leaves
 * the size alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/EnabledFromVisible.h"
#include "game/ui/widgets/UIImageFitterText.h"
#include "game/ui/widgets/UIImageFitterTrans.h"
#include "game/ui/widgets/UITextItem.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// Counts its updates.
class Ticker : public tw::Behaviour {
  public:
    // Grows by one per frame while the behaviour is enabled, so it shows whether the gate let the
    // behaviour run.
    int Ticks = 0;
    void Update() override { ++Ticks; }
};

class ImageFitterTest : public SmallWidgetTest {
  protected:
    void SetUp() override {
        SmallWidgetTest::SetUp();
        // Makes Ticker and its base known to the class registry before a test copies it from a
        // template.
        tw::Class<Ticker>("Game.Tidewend.Testing.Ticker").Base<tw::Behaviour>();
    }
    static void ExpectSize(tw::ui::RectTransform* rRect, tw::Vector2 rSize) {
        const tw::Vector2 size = rRect->GetSize();
        EXPECT_NEAR(size.x, rSize.x, 1e-3f);
        EXPECT_NEAR(size.y, rSize.y, 1e-3f);
    }
    // Counts entries of level Error only; warnings do not matter here.
    int Errors() const {
        int n = 0;
        for (const tw::LogEntry& entry : capture.Entries())
            n += entry.level == tw::LogLevel::Error ? 1 : 0;
        return n;
    }
};

TEST_F(ImageFitterTest, ABackdropFitsItsTextPlusTheOffsetOnEverySide) {
    struct Case {
        const char* name;
        float scale;
        bool useScale;
        tw::Vector2 offset;
        float factor;  // of the text's preferred size
    };
    // The expected size is the preferred size times the factor plus twice the offset, and the
    // offset itself is not scaled. A text 60 wide at scale 2 with offset 16 would give 120 + 32 =
    // 152, or 92 with its scale ignored.
    const std::vector<Case> cases = {
        {"default offset", 1.0f, true, {16, 4}, 1.0f},
        {"a scaled text", 2.0f, true, {16, 4}, 2.0f},
        {"its scale ignored", 2.0f, false, {16, 4}, 1.0f},
        {"no offset", 1.0f, true, {0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::ui::RectTransform* back = Widget("Back", root, {100, 100}, {10, 10});
        back->GetGameObject()->AddComponent<tw::ui::Image>();
        tw::ui::RectTransform* label = Widget("Label", back, {0, 0}, {50, 20});
        label->GetTransform()->SetLocalScale({c.scale, c.scale, 1});
        auto* text = label->GetGameObject()->AddComponent<tw::ui::Text>();
        text->SetText("背包空间不足");
        auto* fitter = back->GetGameObject()->AddComponent<UIImageFitterText>();
        fitter->sizeOffset = c.offset;
        fitter->useTextScale = c.useScale;
        Frame(kFrame);
        // The test sets neither property. A text that overflows instead of wrapping keeps its
        // preferred width free of the old backdrop size, and centring makes the margins equal.
        EXPECT_EQ(text->GetAlignment(), tw::TextAnchor::MiddleCenter);
        EXPECT_EQ(text->GetHorizontalOverflow(), tw::HorizontalWrapMode::Overflow);
        const tw::Vector2 preferred{text->PreferredWidth(), text->PreferredHeight()};
        ExpectSize(back, {preferred.x * c.factor + 2 * c.offset.x,
                          preferred.y * c.factor + 2 * c.offset.y});

        // A longer text refits in the next frame.
        text->SetText("背包空间不足!!! 背包空间不足");
        Frame(kFrame);
        const tw::Vector2 longer{text->PreferredWidth(), text->PreferredHeight()};
        ExpectSize(back,
                   {longer.x * c.factor + 2 * c.offset.x, longer.y * c.factor + 2 * c.offset.y});
        // Removed with its label, so this fitter takes no part in the frames of the next case.
        tw::Object::DestroyImmediate(back->GetGameObject());
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ImageFitterTest, ABackdropFitsARectangleAndFollowsItsSize) {
    tw::ui::RectTransform* target = Widget("Target", root, {0, 0}, {100, 50});
    tw::ui::RectTransform* back = Widget("Back", root, {0, 0}, {10, 10});
    back->GetGameObject()->AddComponent<tw::ui::Image>();
    auto* fitter = back->GetGameObject()->AddComponent<UIImageFitterTrans>();
    fitter->targetTrans = target;
    fitter->sizeOffset = {5, 2};
    Frame(kFrame);
    // 100 + 2 * 5 = 110 and 50 + 2 * 2 = 54; the target's later size of 200 x 60 gives 210 x 64 in
    // the same way.
    ExpectSize(back, {110, 54});
    target->SetSizeDelta({200, 60});
    Frame(kFrame);
    ExpectSize(back, {210, 64});
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ImageFitterTest, AMissingReferenceIsOneErrorAndNoFit) {
    tw::ui::RectTransform* back = Widget("Back", root, {0, 0}, {10, 10});
    back->GetGameObject()->AddComponent<tw::ui::Image>();
    back->GetGameObject()->AddComponent<UIImageFitterText>();
    back->GetGameObject()->AddComponent<UIImageFitterTrans>();
    // Two frames with two fitters would give four errors if each frame complained again.
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_EQ(Errors(), 2) << "one for each fitter";
    ExpectSize(back, {10, 10});
}

TEST_F(ImageFitterTest, VisibilityRunsTheListedBehavioursOnlyWhileSeen) {
    // As a template copy: the fields are there when it wakes.
    tw::GameObject* original = tw::GameObject::CreateTemplate("Sail");
    auto* source = original->AddComponent<Skerrow::EnabledFromVisible>();
    source->EnabledFormVisible.push_back(original->AddComponent<Ticker>());
    tw::GameObject* go = tw::Instantiate(original);
    ASSERT_NE(go, nullptr);
    auto* ticker = go->GetComponent<Ticker>();
    auto* gate = go->GetComponent<Skerrow::EnabledFromVisible>();
    ASSERT_EQ(gate->EnabledFormVisible.size(), 1u);
    // The copied list has to point at the copy's own Ticker; one still pointing at the template's
    // would switch the wrong object.
    EXPECT_EQ(gate->EnabledFormVisible[0].Get(), ticker);
    EXPECT_FALSE(ticker->IsEnabledSelf()) << "off by default";
    // Visibility is announced by hand, so no camera or renderer is involved.
    gate->OnBecameVisible();
    Frame(kFrame);
    EXPECT_EQ(ticker->Ticks, 1);
    gate->OnBecameInvisible();
    Frame(kFrame);
    // A frame has passed since the object went out of sight, and the count has not moved.
    EXPECT_EQ(ticker->Ticks, 1);
}

TEST_F(ImageFitterTest, ATextEntryShowsItsString) {
    tw::ui::RectTransform* rect = Widget("Entry", root, {0, 0}, {100, 20});
    auto* entry = rect->GetGameObject()->AddComponent<UITextItem>();
    entry->Text = rect->GetGameObject()->AddComponent<tw::ui::Text>();
    std::string line = "木材 x3";
    entry->SetData(&line, false);
    EXPECT_EQ(entry->Text->GetText(), "木材 x3");
    // Null data is accepted and must not leave the earlier line standing.
    entry->SetData(nullptr, false);
    EXPECT_EQ(entry->Text->GetText(), "");
}

}  // namespace
}  // namespace Game::Tidewend
