/*
 * Tests texts that float up from a world position, and the damage numbers built on them. The first
 * test adds texts directly and follows their path and lifetime; the second broadcasts hits and
 * reads the style, distance and keep time chosen for each number. Both change global state, the
 * time scale or the random source, which TearDown puts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/DestructibleComponent.h"
#include "game/hub/GameEvent.h"
#include "game/stats/Hurt.h"
#include "game/stats/PropertiesBase.h"
#include "game/ui/widgets/UIEffectTextParent.h"
#include "game/ui/widgets/UIHurtTextParent.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// Every draw gives the same unit value.
class FixedUnit : public tw::RandomSource {
  public:
    // A unit value of 0 or 1 picks the lower or upper end of a random range, which makes the drawn
    // results exact.
    explicit FixedUnit(float fUnit) : mUnit(fUnit) {}
    uint32_t NextUInt() override { return 0; }
    float NextUnit() override { return mUnit; }

  private:
    float mUnit;
};

// A hit target that is not the player.
class Target : public DestructibleComponent {
  public:
    PropertiesBase* FinishProperties() override { return &mProperties; }

  private:
    PropertiesBase mProperties;
};

class FloatingTextTest : public SmallWidgetTest {
  protected:
    // A failed ASSERT leaves a test at once, perhaps with time paused, so the globals are reset
    // here and not just at the end of the test.
    void TearDown() override {
        tw::Random::SetSource(nullptr);
        tw::Time::SetTimeScale(1.0f);
        SmallWidgetTest::TearDown();
    }

    // A parent on a world-space canvas, so a text's anchored position is its world position.
    template <class T>
    T* Parent() {
        tw::ui::RectTransform* rect = FullScreen("Texts");
        tw::ui::RectTransform* text = tw::ui::RectTransform::Create("Template", rect);
        tw::GameObject* go = rect->GetGameObject();
        T* parent = go->AddComponent<T>();
        // The template and the position mode are set before the first frame, so the parent starts
        // with its settings complete.
        parent->TextTemplate = text->GetGameObject()->AddComponent<tw::ui::Text>();
        parent->IsWroldPosition = true;
        Frame(kFrame);
        return parent;
    }
    // Joins the captured log lines to explain a failed AddText in the test output.
    std::string Logged() const {
        std::string lines;
        for (const tw::LogEntry& entry : capture.Entries())
            lines += entry.text + "\n";
        return lines;
    }
    static tw::Vector3 At(const tw::ui::Text* rText) {
        return tw::ui::RectTransform::Of(rText->GetGameObject())->GetAnchoredPosition3D();
    }
};

TEST_F(FloatingTextTest, TextsRiseOnRealTimeAndGoAfterTheirKeepTime) {
    // The after field is in seconds of real time, and at is read only while the text is alive.
    struct Case {
        const char* name;
        tw::Vector3 direction;
        bool paused;
        double after;
        bool alive;
        tw::Vector3 at;
    };
    const tw::Vector3 start{3, 4, 5};
    // Texts travel 2 units in 1 s. After 0.5 s they have moved 1 unit, from (3, 4, 5) to (3, 5,
    // 5). The direction (0, 0, 4) gives (3, 4, 6); without normalising, z would be 9.
    const std::vector<Case> cases = {
        {"at its start at once", {0, 1, 0}, false, 0.0, true, start},
        {"half way after half the keep time", {0, 1, 0}, false, 0.5, true, {3, 5, 5}},
        {"a paused game does not hold it", {0, 1, 0}, true, 0.5, true, {3, 5, 5}},
        {"the direction is normalised", {0, 0, 4}, false, 0.5, true, {3, 4, 6}},
        {"a zero direction keeps it in place", {0, 0, 0}, false, 0.5, true, start},
        {"gone once the keep time has passed", {0, 1, 0}, false, 1.0, false, {}},
        {"gone on a paused game too", {0, 1, 0}, true, 1.0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::Time::SetTimeScale(1.0f);
        auto* parent = Parent<Skerrow::UIEffectTextParent>();
        parent->WorldMoveDirection = c.direction;
        EXPECT_FALSE(parent->TextTemplate->GetGameObject()->ActiveSelf()) << "template hidden";
        tw::ui::Text* text = parent->AddText(start, "-5", 2.0f, 1.0f, {1, 0, 0, 1}, 20);
        ASSERT_NE(text, nullptr) << Logged();
        // The reference turns false once the object is destroyed, whereas the raw pointer must not
        // be touched after that.
        const tw::Ref<tw::ui::Text> handle(text);
        EXPECT_EQ(text->GetText(), "-5");
        EXPECT_EQ(text->GetFontSize(), 20);
        EXPECT_TRUE(text->GetGameObject()->ActiveInHierarchy());
        tw::Time::SetTimeScale(c.paused ? 0.0f : 1.0f);
        if (c.after > 0.0)
            Frame(c.after);
        else
            Frame(0.0);
        ASSERT_EQ(parent->Texts().size(), c.alive ? 1u : 0u);
        if (c.alive) {
            const tw::Vector3 at = At(text);
            EXPECT_NEAR(at.x, c.at.x, 1e-4f);
            EXPECT_NEAR(at.y, c.at.y, 1e-4f);
            EXPECT_NEAR(at.z, c.at.z, 1e-4f);
        } else {
            // The entry leaves Texts() first; one more frame lets the destruction of its widget
            // finish.
            Frame(kFrame);
            EXPECT_FALSE(handle) << "its widget is destroyed";
        }
        // Removes the parent with its template, so the next case starts with its own.
        tw::Object::DestroyImmediate(parent->GetGameObject());
    }
}

TEST_F(FloatingTextTest, DamageNumbersSkipThePlayerAndTakeTheCriticalColumnOnlyForCrite) {
    // Creates the player, whose destructible the last case needs as its target.
    Spawn();
    tw::GameObject* monster = tw::GameObject::Create("Monster");
    monster->GetTransform()->SetPosition({7, 1, 2});
    DestructibleComponent* target = monster->AddComponent<Target>();
    auto* parent = Parent<UIHurtTextParent>();

    struct Case {
        const char* name;
        DestructibleComponent* target;
        EHurtType type;
        float unit;
        bool shown;
        int fontSize;
        tw::Color color;
        float distance;
        float keepTime;
    };
    const tw::Color white{1, 1, 1, 1};
    const tw::Color orange{1, 0.65f, 0, 1};
    // The draws show the ranges: normal hits travel 1 to 2 units and last 1 to 1.5 s, critical
    // ones 1 to 1.3 units and 1 to 2 s. Dodge shares the normal values. The player's hit expects
    // no text, so its remaining fields are unused.
    const std::vector<Case> cases = {
        {"normal, lowest draw", target, EHurtType::Normal, 0.0f, true, 18, white, 1.0f, 1.0f},
        {"normal, highest draw", target, EHurtType::Normal, 1.0f, true, 18, white, 2.0f, 1.5f},
        {"dodge in the normal style", target, EHurtType::Dodge, 1.0f, true, 18, white, 2.0f, 1.5f},
        {"critical, lowest draw", target, EHurtType::Crite, 0.0f, true, 28, orange, 1.0f, 1.0f},
        {"critical, highest draw", target, EHurtType::Crite, 1.0f, true, 28, orange, 1.3f, 2.0f},
        {"the player",
         World().CPlayerDestructible.Get(),
         EHurtType::Crite,
         0.0f,
         false,
         0,
         {},
         0,
         0},
    };
    ASSERT_NE(World().CPlayerDestructible.Get(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source is a local, so it is uninstalled right after the broadcast, before it goes
        // out of scope.
        FixedUnit unit(c.unit);
        tw::Random::SetSource(&unit);
        // No frame runs between cases, so earlier numbers are still listed; the test compares
        // growth, not the total.
        const size_t before = parent->Texts().size();
        Hurt hurt;
        hurt.Value = 37;
        hurt.Type = c.type;
        world.Events().BroadcastHited(nullptr, c.target, hurt);
        tw::Random::SetSource(nullptr);
        ASSERT_EQ(parent->Texts().size(), before + (c.shown ? 1 : 0));
        if (!c.shown)
            continue;
        const Skerrow::UIEffectTextParent::UIText& entry = parent->Texts().back();
        EXPECT_EQ(entry.UI->GetText(), "-37");
        EXPECT_EQ(entry.UI->GetFontSize(), c.fontSize);
        EXPECT_EQ(entry.UI->GetColor(), c.color);
        EXPECT_FLOAT_EQ(entry.Distance, c.distance);
        EXPECT_FLOAT_EQ(entry.KeepTime, c.keepTime);
        EXPECT_EQ(entry.WorldPosition, tw::Vector3(7, 1, 2));
    }

    // Once destroyed it no longer listens.
    tw::Object::DestroyImmediate(parent->GetGameObject());
    Hurt hurt;
    hurt.Value = 1;
    // There is no result to compare: a listener left behind would be called here on a destroyed
    // object.
    world.Events().BroadcastHited(nullptr, target, hurt);
}

}  // namespace
}  // namespace Game::Tidewend
