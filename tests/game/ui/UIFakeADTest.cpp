#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLocator.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/ads/FakeAd.h"
#include "game/hub/GameEvent.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/UIFakeAD.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The panel copied from its template onto the canvas, hidden as authored; a stand-in for
// the main screen starts it when the fake provider asks. Frames are binary fractions of a
// second, so the clocks hit the panel's end exactly.
class UIFakeADTest : public WidgetTest {
  protected:
    // Thirty such frames make the fifteen seconds of the countdown.
    static constexpr double kStep = 0.5;

    void SetUp() override {
        WidgetTest::SetUp();
        tw::GameObject* go =
            tw::Instantiate(TemplateLibrary::Get(UIFakeAD::kTemplateName), canvas->GetTransform());
        ASSERT_NE(go, nullptr);
        panel = go->GetComponent<UIFakeAD>();
        ASSERT_NE(panel, nullptr);
        // The hidden panel does not listen to the show event itself, so something that is always
        // there has to start it.
        world.Events().OnVADFakeShow += Skerrow::Delegate<void()>([this] { panel->StartAD(); });
        world.Events().OnVAdFinish +=
            Skerrow::Delegate<void()>([this] { answers.push_back("finish"); });
        ad.Impl = std::make_shared<FakeAd>();
        Frame(kStep);
    }
    // Tests change the time scale, which is global, so it goes back to 1. The provider is dropped
    // before the world it works with.
    void TearDown() override {
        tw::Time::SetTimeScale(1.0f);
        ad.Impl.reset();
        WidgetTest::TearDown();
    }

    // The callback notes its flag as a word, "done" for watched and "not done" for the rest.
    void AskVideo() {
        ad.DoVAd([this](bool bIsFinish) { answers.push_back(bIsFinish ? "done" : "not done"); },
                 "商店界面");
    }
    bool Shown() const { return panel->GetGameObject()->ActiveInHierarchy(); }
    std::string TimerText() const { return panel->Timer.Get()->GetText(); }

    Ad ad;
    UIFakeAD* panel = nullptr;
    CallLog answers;
};

TEST_F(UIFakeADTest, CountsDownFifteenRealSecondsAndFinishesAsWatchedAlsoWhilePaused) {
    // One panel serves all three scales, so each round also proves that the round before left it
    // ready to start again.
    for (float scale : {1.0f, 0.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        answers.clear();
        tw::Time::SetTimeScale(scale);
        Frame(kStep);
        ASSERT_FALSE(Shown());
        AskVideo();
        ASSERT_TRUE(Shown());
        EXPECT_EQ(TimerText(), "15");
        // Every shown count, once per real second.
        std::vector<std::string> counts{TimerText()};
        // 29 frames are 14.5 s. The text has then gone from 15 to 1, which makes fifteen different
        // counts, and the thirtieth frame ends the panel.
        for (int i = 0; i < 29; ++i) {
            Frame(kStep);
            if (counts.back() != TimerText())
                counts.push_back(TimerText());
        }
        EXPECT_TRUE(Shown()) << "half a second is left";
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(counts.size(), 15u);
        EXPECT_EQ(counts.back(), "1");
        Frame(kStep);
        EXPECT_FALSE(Shown());
        // The callback comes before the event.
        EXPECT_EQ(answers, (CallLog{"done", "finish"}));
        Frame(kStep);
        EXPECT_EQ(answers.size(), 2u) << "answered once";
    }
}

TEST_F(UIFakeADTest, ItsButtonsAnswerAtOnce) {
    struct Case {
        const char* name;
        bool ok;
        CallLog answers;
    };
    // Both buttons raise the finish event; only the flag given to the callback differs.
    const Case cases[] = {
        {"ok counts as watched", true, {"done", "finish"}},
        {"cancel counts as not watched", false, {"not done", "finish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        AskVideo();
        Frame(kStep);
        ASSERT_TRUE(Shown());
        Tap(c.ok ? panel->Ok.Get() : panel->Cancel.Get());
        EXPECT_FALSE(Shown());
        EXPECT_EQ(answers, c.answers);
        // Long after, nothing more comes.
        for (int i = 0; i < 40; ++i)
            Frame(kStep);
        // Forty frames are 20 s, longer than the full count, so a countdown still running behind
        // the hidden panel would have answered again.
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(UIFakeADTest, ASecondVideoSoonAfterTheFirstStartsItsFullCount) {
    AskVideo();
    for (int i = 0; i < 30; ++i)
        Frame(kStep);
    ASSERT_FALSE(Shown());
    // Less than a second after the panel last wrote its count.
    AskVideo();
    // Half a second into the second run the text still says 15, and after a full second 14. A
    // clock left over from the first run would make the count drop too early.
    EXPECT_EQ(TimerText(), "15");
    Frame(kStep);
    EXPECT_EQ(TimerText(), "15");
    Frame(kStep);
    EXPECT_EQ(TimerText(), "14");
}

TEST_F(UIFakeADTest, APanelShownWithoutAVideoAnswersNothingByItself) {
    AskVideo();
    Frame(kStep);
    Tap(panel->Cancel.Get());
    // This leaves the provider with a callback that was already answered, which is the state the
    // rest of the test needs.
    ASSERT_EQ(answers, (CallLog{"not done", "finish"}));
    answers.clear();
    // As a copy taken from the pool is shown; the provider still holds the last callback.
    panel->GetGameObject()->SetActive(true);
    for (int i = 0; i < 40; ++i)
        Frame(kStep);
    // After 20 s the panel is still open: only StartAD sets the countdown going, not being shown.
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(answers.empty());
}

TEST_F(UIFakeADTest, ListensToTheShowEventOnlyWhileEnabled) {
    // Includes the fixture's own handler, so the panel's part is the difference from this number.
    const int before = world.Events().OnVADFakeShow.Count();
    panel->StartAD();
    EXPECT_EQ(world.Events().OnVADFakeShow.Count(), before + 1);
    // Hiding has to take the handler off; otherwise showing the panel again would make it two.
    panel->GetGameObject()->SetActive(false);
    panel->GetGameObject()->SetActive(true);
    EXPECT_EQ(world.Events().OnVADFakeShow.Count(), before + 1) << "never twice";
    panel->OnClickCancel();
    EXPECT_EQ(world.Events().OnVADFakeShow.Count(), before);
}

TEST_F(UIFakeADTest, TheTemplateIsHiddenWiresItsPartsAndEveryButtonClicksASound) {
    const tw::GameObject* original = TemplateLibrary::Get(UIFakeAD::kTemplateName);
    ASSERT_NE(original, nullptr);
    EXPECT_FALSE(original->ActiveSelf());
    const auto* parts = original->GetComponent<UIFakeAD>();
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(parts->Timer && parts->Ok && parts->Cancel);
    // The flag includes inactive objects, which is needed because the template itself is inactive.
    for (tw::ui::Button* b : original->GetComponentsInChildren<tw::ui::Button>(true))
        EXPECT_NE(b->GetGameObject()->GetComponent<ButtonClickSound>(), nullptr)
            << b->GetGameObject()->GetName();
    // The main screen may take it from the template pool as well.
    EXPECT_NE(map->TAlloc<UIFakeAD>(UIFakeAD::kTemplateName), nullptr);
    // Covers the pool's copy too, as it was made just before.
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Game::Tidewend
