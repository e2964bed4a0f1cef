/*
 * Checks the on-screen control of the held tool through its host: which control a slot and a
 * parent give, where it sits, which icon it shows and how touches become uses. The fixture puts a
 * test tool in a quick slot and takes it in hand. The tool's static name picks the control's
 * template, and its static vector takes the game time of each use. A test asks the host for a
 * control, touches the centre of its icon, steps frames and counts the uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/WidgetLocator.h"
#include "game/inventory/ItemSlot.h"
#include "game/pool/PrefabMap.h"
#include "game/ui/widgets/UIControlHoldItem.h"
#include "game/ui/widgets/UIControlHoldItemHost.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// A held tool whose control is named by the test; each use is noted.
class ControlHold : public ItemBehaviorHold {
  public:
    // Static because the item row names the behaviour by class, so the test holds no instance to
    // set this on. SetUp puts the regular name back for each test.
    static inline std::string ControlName;
    // Points into the running fixture and is null between tests, so a use outside a test writes
    // nowhere.
    static inline std::vector<float>* Uses = nullptr;

    // This second sets the counts in the press test: one use at the press, the next a second
    // later.
    float UseCD() const override { return 1.0f; }
    std::string UIControlPrefabName() const override { return ControlName; }
    void Use(const tw::Ray&) override {
        if (Uses != nullptr)
            Uses->push_back(tw::Time::GameTime());
    }
};

// Stands for a handler the tutorial adds to a highlighted control at run time.
class PressWatcher : public tw::Behaviour,
                     public tw::ui::IPointerDownHandler,
                     public tw::ui::IPointerUpHandler {
  public:
    int Downs = 0;
    int Ups = 0;
    void OnPointerDown(tw::ui::PointerEventData&) override { ++Downs; }
    void OnPointerUp(tw::ui::PointerEventData&) override { ++Ups; }
};

constexpr int32_t kControlTool = 30020;
constexpr const char* kIcon = "ControlTestIcon";

// The player holding a tool, the template pool and the main screen's control parent.
class UIControlHoldItemTest : public SmallWidgetTest {
  protected:
    void SetUp() override {
        // The item row in AddRows names this class by the same string, so the two must stay alike.
        tw::Class<ControlHold>("Game.Tidewend.Testing.ControlHold")
            .Base<ItemBehaviorHold>()
            .Ctor<>();
        tw::Class<PressWatcher>("Game.Tidewend.Testing.PressWatcher").Base<tw::Behaviour>();
        ControlHold::ControlName = UIControlHoldItem::kTemplateName;
        ControlHold::Uses = &uses;
        SmallWidgetTest::SetUp();
        // Works off pending resource loads in the Input step, so that a load can finish while a
        // test steps its frames.
        app->AddStepCallback(tw::FrameStep::Input, [] { tw::Resources::ProcessPending(); });
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        // A reference only; the unique_ptr keeps ownership, and TearDown clears this global before
        // it deletes the map.
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        tw::Texture2D* texture =
            tw::Texture2D::Create(8, 8, tw::TextureFormat::RGBA32, false, kIcon);
        icon = tw::Sprite::Create(texture, tw::Rect(0, 0, 8, 8), {0.5f, 0.5f}, {}, kIcon);
        // Registered under the name the item row carries, so the control's sprite can be compared
        // with this very pointer.
        tw::SpriteRegistry::Register(kIcon, icon);
        holdItemUI = FullScreen("HoldItemUI");
        Spawn();
        slot = Player().QuickSlotList[2].get();
        // The tool has to be in the slot before the slot is selected, as selecting takes its
        // content in hand.
        slot->Fill(kControlTool, 1);
        Player().DoSelectItem(slot);
        // Past the tool's cool-down from taking it in hand.
        RunUntil(tw::Time::GameTimeAsDouble() + 1.5);
        // Drops whatever was noted so far, so each test counts from zero.
        uses.clear();
    }
    // The host gives its control back while the pool still exists, and the tool lets go of the
    // vector before the fixture dies. The map goes last, after the base has torn down.
    void TearDown() override {
        host.Clear();
        ControlHold::Uses = nullptr;
        PrefabMap::GInstance = {};
        SmallWidgetTest::TearDown();
        map.reset();
    }
    void AddRows() override {
        SmallWidgetTest::AddRows();
        world
            .AddItemRow(kControlTool, EItemType::Tool, 1, 1.0f, "Game.Tidewend.Testing.ControlHold")
            .Icon = kIcon;
    }

    // Expects rather than asserts, because a gtest ASSERT cannot be used in a function that
    // returns a value.
    tw::Vector2 IconCentre(UIControlHoldItem& rControl) {
        tw::Vector2 at;
        EXPECT_TRUE(tw::ui::WidgetLocator::Centre(
            *rControl.Icon.Get()->GetGameObject()->GetComponent<tw::ui::RectTransform>(), at));
        return at;
    }

    std::unique_ptr<PrefabMap> map;
    tw::Sprite* icon = nullptr;
    tw::ui::RectTransform* holdItemUI = nullptr;
    ItemSlot* slot = nullptr;
    UIControlHoldItemHost host;
    std::vector<float> uses;
};

TEST_F(UIControlHoldItemTest, TheControlShowsTheToolsIconAtTheLowerRight) {
    UIControlHoldItem* control = host.Change(slot, holdItemUI->GetTransform());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Slot, slot);
    EXPECT_EQ(control->GetTransform()->GetParent(), holdItemUI->GetTransform());
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_EQ(control->Icon.Get()->GetSprite(), icon);
    const tw::Vector2 at = IconCentre(*control);
    // On the 1280 by 720 screen this means x beyond 960 and y under 288, with y counted from the
    // bottom.
    EXPECT_GT(at.x, 1280.0f * 0.75f);
    EXPECT_LT(at.y, 720.0f * 0.4f);
}

TEST_F(UIControlHoldItemTest, APressAttacksAndAHandlerOnTheIconsObjectSeesTheSamePress) {
    UIControlHoldItem* control = host.Change(slot, holdItemUI->GetTransform());
    ASSERT_NE(control, nullptr);
    // Added after the control was built and beside its own handler, so one touch has to reach
    // both.
    auto* watcher = control->Icon.Get()->GetGameObject()->AddComponent<PressWatcher>();
    Frame(kFrame);
    const tw::Vector2 at = IconCentre(*control);

    Touch(0, tw::PointerPhase::Down, at);
    Frame(kFrame);
    EXPECT_EQ(uses.size(), 1u) << "the press uses the tool";
    EXPECT_EQ(watcher->Downs, 1);
    // The first use came with the press, so one more second of holding has room for exactly one
    // repeat.
    RunUntil(tw::Time::GameTimeAsDouble() + 1.0);
    EXPECT_EQ(uses.size(), 2u) << "holding repeats the use";

    Touch(0, tw::PointerPhase::Up, at);
    // Read without a frame in between: the release reaches the handler within the touch call
    // itself.
    EXPECT_EQ(watcher->Ups, 1);
    // Three seconds would hold several more uses at one per second, so an unchanged count proves
    // that the attack ended.
    RunUntil(tw::Time::GameTimeAsDouble() + 3.0);
    EXPECT_EQ(uses.size(), 2u) << "the release ends the attack";
}

TEST_F(UIControlHoldItemTest, AControlFreedWhilePressedEndsThePress) {
    UIControlHoldItem* control = host.Change(slot, holdItemUI->GetTransform());
    ASSERT_NE(control, nullptr);
    Frame(kFrame);
    const tw::Vector2 at = IconCentre(*control);
    Touch(0, tw::PointerPhase::Down, at);
    Frame(kFrame);
    ASSERT_EQ(uses.size(), 1u);

    // The finger is still down here, so the control gets no release and freeing it has to end the
    // attack.
    host.Clear();
    EXPECT_EQ(host.Current(), nullptr);
    EXPECT_FALSE(control->GetGameObject()->ActiveInHierarchy()) << "back in the pool";
    RunUntil(tw::Time::GameTimeAsDouble() + 3.0);
    EXPECT_EQ(uses.size(), 1u) << "no use after the control is gone";
    // The release comes when the control is already pooled and must not start or repeat a use.
    Touch(0, tw::PointerPhase::Up, at);
    Frame(kFrame);
    EXPECT_EQ(uses.size(), 1u);

    UIControlHoldItem* again = host.Change(slot, holdItemUI->GetTransform());
    EXPECT_EQ(again, control) << "the pool hands the same control out again";
    EXPECT_TRUE(control->GetGameObject()->ActiveInHierarchy());
}

TEST_F(UIControlHoldItemTest, AnEmptyOrUnknownNameOrNoSlotGivesNoControlAndFreesTheOldOne) {
    struct Case {
        const char* name;
        std::string control;
        bool bSlot;
        bool bParent = true;
    };
    // The item slot's template does exist but carries no hold control, which differs from a name
    // that is not found. Cases that leave out the last field have a parent.
    const Case cases[] = {
        {"an empty name", "", true},
        {"an unknown name", "NoSuchControl", true},
        {"a template that is no control", UIItemSlot::kTemplateName, true},
        {"no slot", UIControlHoldItem::kTemplateName, false},
        {"no parent", UIControlHoldItem::kTemplateName, true, false},
    };
    for (const Case& c : cases) {
        ControlHold::ControlName = UIControlHoldItem::kTemplateName;
        // Each case first gets a working control, so that the failing change has an old one to
        // free.
        UIControlHoldItem* old = host.Change(slot, holdItemUI->GetTransform());
        ASSERT_NE(old, nullptr) << c.name;
        ControlHold::ControlName = c.control;
        EXPECT_EQ(
            host.Change(c.bSlot ? slot : nullptr, c.bParent ? holdItemUI->GetTransform() : nullptr),
            nullptr)
            << c.name;
        EXPECT_EQ(host.Current(), nullptr) << c.name;
        EXPECT_FALSE(old->GetGameObject()->ActiveInHierarchy()) << c.name;
    }
}

}  // namespace
}  // namespace Game::Tidewend
