/*
 * Exercises held tools through a player in a test world: taking them out, putting them away, using
 * them, picking objects, refunding unplaced pieces and making their screen controls. The tests
 * take an item from a slot, step game time frame by frame, and then read the animator state, the
 * call log, the children of the hand and the player's counts. Ready serves tests about using a
 * tool, and Take those about the moment of taking it. The suites with parameters hold one row per
 * tool or situation, and PrintTo makes a row show up by its name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/objects/IslandObjectPrefab.h"
#include "game/tools/IBBuilding.h"
#include "game/tools/IBHammer.h"
#include "game/tools/IBHook.h"
#include "game/tools/IBMelee.h"
#include "game/tools/IBOar.h"
#include "game/tools/IBPole.h"
#include "game/ui/widgets/UIControlHoldItem.h"
#include "game/ui/widgets/UIControlHoldItemHammer.h"
#include "game/ui/widgets/UIControlHoldItemHost.h"
#include "game/world/ShipControl.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

// The player standing on a plain floor (in the water, as far as the probe knows), past the
// cool-down of taking a tool.
class HoldItemBehaviourTest : public ToolTest {
  protected:
    void SetUp() override {
        ToolTest::SetUp();
        Spawn();
        Ground("Floor", "Default", 0.0f, 0.0f, 0.0f);
        PlaceOn(0.0f, 0.0f, 0.0f);
        Frame(kFrame);
    }
    // Takes the item, lets 1.5 s of game time pass and then empties the log. Without the wait the
    // cool-down of taking a tool would still block a use, and without the clearing the sounds of
    // taking it would spoil comparisons with the whole log.
    ItemSlot& Ready(int32_t nItemId, int32_t nCount = 1) {
        ItemSlot& slot = Take(nItemId, nCount);
        RunUntil(tw::Time::GameTimeAsDouble() + 1.5);
        log.clear();
        return slot;
    }
    // A ship piece under the player: aboard.
    void Aboard() {
        // Builds the hierarchy of ship, building root and piece. The piece lies under the root
        // that ShipControl names and on the ShipBuilding layer, and the player is then moved up
        // onto it.
        tw::GameObject* ship = tw::GameObject::Create("Ship");
        tw::GameObject* root = tw::GameObject::Create("BuildingRoot", ship->GetTransform());
        ship->AddComponent<ShipControl>()->BuildingRoot =
            tw::Ref<tw::Transform>(root->GetTransform());
        Ground("Piece", "ShipBuilding", 0.0f, 0.0f, 2.0f, {10.0f, 1.0f, 10.0f},
               root->GetTransform());
        PlaceOn(0.0f, 2.0f, 0.0f);
        Frame(kFrame);
        // Checked here so that a setup that failed to put the player aboard is reported at its
        // source, not as a wrong result of the oar.
        ASSERT_TRUE(player->InShip());
    }
    tw::Transform* Hand() const { return player->GetTransform()->Find("Body/RightHand"); }
    int IdleType() const { return BodyAnimator()->GetInteger("IdleType"); }
};

// What taking one item must show: the name of the object in the hand, the animator state of the
// switch, and the IdleType integer while it is held.
struct HeldCase {
    const char* name;
    int32_t item;
    const char* hand;
    const char* switchState;
    int idleType;
};

void PrintTo(const HeldCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class HeldToolTest : public HoldItemBehaviourTest,
                     public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldToolTest, HangsItsHandObjectOnTheHandAndTakesItBackWhenPutAway) {
    const HeldCase& c = GetParam();
    // Take is used rather than Ready, because the switch animation is checked below and Ready
    // would let 1.5 s go by first.
    ItemSlot& slot = Take(c.item);
    auto* hold = dynamic_cast<ItemBehaviorHold*>(slot.Behavior.get());
    ASSERT_NE(hold, nullptr);
    tw::Transform* hand = Hand();
    ASSERT_EQ(hand->ChildCount(), 1);
    tw::Transform* object = hand->GetChild(0);
    EXPECT_EQ(object->GetGameObject()->GetName(), c.hand);
    EXPECT_EQ(object->GetLocalPosition(), Vector3::Zero());
    EXPECT_EQ(IdleType(), c.idleType);
    EXPECT_EQ(StateName(), c.switchState);

    Player().DoClearHoldItem();
    EXPECT_EQ(hand->ChildCount(), 0);
    // The hand object is not destroyed when the tool is put away. It goes back to the pool
    // registered under its own name, ready to be taken again.
    EXPECT_TRUE(map->FindPool(c.hand)->IsParked(object->GetGameObject()));
    EXPECT_EQ(IdleType(), 0);
}

// A building piece is held with the hammer's object and switch animation, but it leaves IdleType
// at 0 where the hammer sets 1.
INSTANTIATE_TEST_SUITE_P(
    Tools, HeldToolTest,
    ::testing::Values(HeldCase{"Hook", kTestHook, ToolTemplates::kHook, "Hook_Switch", 1},
                      HeldCase{"Pole", kTestPole, ToolTemplates::kPole, "Pole_Switch", 1},
                      HeldCase{"Oar", kTestOar, "Hold_Oar", "Oar_Switch", 1},
                      HeldCase{"Spear", kTestSpear, "Hold_WoodSpear", "Spear_Switch", 1},
                      HeldCase{"Hammer", kTestHammer, "Hold_Hammer", "Hammer_Switch", 1},
                      HeldCase{"Piece", kTestPiece, "Hold_Hammer", "Hammer_Switch", 0}),
    [](const auto& rInfo) { return std::string(rInfo.param.name); });

TEST_F(HoldItemBehaviourTest, FromTheHookToThePoleTheHookGoesBackBeforeThePoleComes) {
    ItemSlot& hookSlot = Take(kTestHook);
    HoldItemHook* hook = Behaviour<IBHook>(hookSlot)->HItemObject.Get();
    ASSERT_NE(hook, nullptr);
    ItemSlot& poleSlot = *Player().QuickSlotList[1];
    poleSlot.Fill(kTestPole, 1);
    // Selects the pole while the hook is still held, with no DoClearHoldItem in between, so the
    // switch itself has to put the hook away. A single child in the hand shows that the two did
    // not pile up.
    Player().DoSelectItem(&poleSlot);
    EXPECT_TRUE(map->FindPool(ToolTemplates::kHook)->IsParked(hook->GetGameObject()));
    ASSERT_EQ(Hand()->ChildCount(), 1);
    EXPECT_EQ(Hand()->GetChild(0)->GetGameObject()->GetName(), ToolTemplates::kPole);
    EXPECT_EQ(IdleType(), 1);
}

TEST_F(HoldItemBehaviourTest, ABehaviourDroppedWithoutSwitchingOutIsNoLongerCalled) {
    ItemSlot& slot = Ready(kTestHook);
    HoldItemHook* hand = Behaviour<IBHook>(slot)->HItemObject.Get();
    ASSERT_NE(hand, nullptr);
    // Starts the drop animation before the behaviour is released, so the frames that follow run it
    // with only the hand object left.
    player->PlayAnimator("AnimHookDrop");
    // As a slot that goes away does: the behaviour is gone, the hand object stays.
    slot.Behavior.reset();
    for (int i = 0; i < 5; ++i)
        Frame(kFrame);
    // A callback still set here could call into the behaviour that was just released.
    EXPECT_FALSE(static_cast<bool>(hand->OnHookNewObject));
    EXPECT_FALSE(static_cast<bool>(hand->OnHookDropWater));
}

// An item whose table data cannot support holding it, with the error text that must be found in
// the log.
struct RowErrorCase {
    const char* name;
    int32_t item;
    int32_t buildingTool;  // the settings' tool row of held pieces
    const char* error;
};

void PrintTo(const RowErrorCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class RowErrorTest : public HoldItemBehaviourTest,
                     public ::testing::WithParamInterface<RowErrorCase> {};

TEST_P(RowErrorTest, IsLoggedAndTheToolIsHeldWithoutAHandObjectOrAnimation) {
    const RowErrorCase& c = GetParam();
    // Has to be set before the item is taken, since the error is expected from taking it. Only the
    // NoBuildingRow case passes an id, 99999, that matches no tool row.
    world.Setting().IBBuildingDataToolId = c.buildingTool;
    const std::string before = StateName();
    ItemSlot& slot = Ready(c.item);
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Error, c.error)) << c.error;
    EXPECT_EQ(Hand()->ChildCount(), 0);
    auto* hold = dynamic_cast<ItemBehaviorHold*>(slot.Behavior.get());
    ASSERT_NE(hold, nullptr);
    // Used even though nothing is in the hand: the call must return normally and must not start
    // the spear's swing.
    hold->Use(player->AimRay());
    EXPECT_NE(StateName(), "Spear_Use");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowErrorTest,
    ::testing::Values(
        RowErrorCase{"NotATool", kNoToolRow, kTestHammer,
                     "Item(30106) 使用【IBMelee】类型行为处理，但道具不是工具类型。【GameData.xlxs/"
                     "ToolTable】"},
        RowErrorCase{"NoAttachPoint", kNoHand, kTestHammer,
                     "Item(30107) IBMelee.OnSwitchEnter 找不到绑定点Body/LeftHand"},
        RowErrorCase{"NoBuildingRow", kTestPiece, 99999,
                     "Item(40003) 使用【IBBuilding】类型行为处理。但是GameSetting中未配置正确的["
                     "ToolTable]的ID"}),
    [](const auto& rInfo) { return std::string(rInfo.param.name); });

TEST_F(HoldItemBehaviourTest, AMeleeSwingHurtsOnlyOnItsHitTargetEvent) {
    tw::ScriptedRandom random;
    random.PushUnits({1.0f, 1.0f});  // the monster neither dodges nor takes a critical hit
    ItemSlot& slot = Ready(kTestSpear);
    ASSERT_NE(Behaviour<IBMelee>(slot), nullptr);
    const Vector3 body = player->GetTransform()->GetPosition();
    tw::GameObject* crab = tw::GameObject::Create("Crab");
    crab->SetLayer(Layer("Monster"));
    crab->SetTag("Monster");
    // The crab and the palm both stand one unit in front of the player, 0.3 to either side, so
    // that a single swing can reach both. They differ in layer, tag and kind of component, which
    // leads to different damage.
    crab->GetTransform()->SetPosition(body + Vector3(-0.3f, 0.0f, 1.0f));
    crab->AddComponent<tw::SphereCollider>()->SetRadius(0.2f);
    auto* monster = crab->AddComponent<DestructibleMonsterComponent>();
    monster->Properties->HP = 100;
    // Current health follows from the properties only after this refresh, so it has to come after
    // HP is set. The tree below needs the same order.
    monster->RefreshFromFinishProperties();
    tw::GameObject* palm = tw::GameObject::Create("Palm");
    palm->SetLayer(Layer("Island"));
    palm->SetTag("Tree");
    palm->GetTransform()->SetPosition(body + Vector3(0.3f, 0.0f, 1.0f));
    palm->AddComponent<tw::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    auto* tree = palm->AddComponent<DestructibleObjectComponent>();
    tree->Properties->HP = 10;
    tree->RefreshFromFinishProperties();

    // The press only starts the animation and the sound. The damage waits for an event inside the
    // animation, which falls within the four further frames run below.
    player->OnAttack();
    Frame(kFrame);
    EXPECT_EQ(StateName(), "Spear_Use");
    EXPECT_EQ(log, (CallLog{"sfx MeleeUse"}));
    EXPECT_EQ(monster->GetHealth(), 100) << "the button alone hurts nothing";
    EXPECT_EQ(tree->GetHealth(), 10);
    for (int i = 0; i < 4; ++i)
        Frame(kFrame);
    EXPECT_LT(monster->GetHealth(), 100);
    EXPECT_EQ(tree->GetHealth(), 7) << "the row's felling damage";
}

TEST_F(HoldItemBehaviourTest, APickFindsTheIslandObjectAimedAtWithinFourUnits) {
    ItemSlot& slot = Ready(kTestSpear);
    IBMelee* melee = Behaviour<IBMelee>(slot);
    ASSERT_NE(melee, nullptr);
    // Starts 50 units up so that the floor and the player are out of the ray's way.
    const Vector3 from{0.0f, 50.0f, 0.0f};
    struct Case {
        const char* name;
        float distance;
        const char* layer;
        bool found;
    };
    for (const Case& c : {Case{"Near", 3.0f, "Island", true}, Case{"Far", 5.0f, "Island", false},
                          Case{"OffTheHitLayers", 3.0f, "Default", false}}) {
        SCOPED_TRACE(c.name);
        tw::GameObject* rock = tw::GameObject::Create("Rock");
        auto* object = rock->AddComponent<IslandObjectPrefab>();
        // The collider sits on a child while IslandObjectPrefab is on the parent, so DoPick has to
        // go from the collider it hits up to the object that owns it.
        tw::GameObject* body = tw::GameObject::Create("Body", rock->GetTransform());
        body->SetLayer(Layer(c.layer));
        // The box is 0.2 thick along the ray, so its near face is at 2.9 for a distance of 3 and
        // at 4.9 for a distance of 5. The first is within the reach of four units and the second
        // is beyond it.
        body->GetTransform()->SetPosition(from + Vector3(0.0f, 0.0f, c.distance));
        body->AddComponent<tw::BoxCollider>()->SetSize({1.0f, 1.0f, 0.2f});
        EXPECT_EQ(melee->DoPick(tw::Ray(from, Vector3::Forward())), c.found ? object : nullptr);
        // Removed at once, so that the next case's ray cannot hit this case's rock.
        tw::Object::DestroyImmediate(rock);
    }
}

// Off the ship, using the oar plays its own animation but makes the common melee sound and leaves
// the player's experience unchanged.
TEST_F(HoldItemBehaviourTest, TheOarInTheWaterIsOnlyASwing) {
    ItemSlot& slot = Ready(kTestOar);
    ASSERT_FALSE(player->InShip());
    const int32_t exp = Player().PlayerExp();
    Behaviour<IBOar>(slot)->Use(player->AimRay());
    EXPECT_EQ(log, (CallLog{"sfx MeleeUse"}));
    EXPECT_EQ(Player().PlayerExp(), exp);
    EXPECT_EQ(StateName(), "Oar_Use");
}

TEST_F(HoldItemBehaviourTest, TheOarAboardRowsGivesExperienceAndSounds) {
    Aboard();
    ItemSlot& slot = Ready(kTestOar);
    // Set to a known amount so the exact gain can be checked. Aboard, the same Use call takes the
    // rowing path, with the oar's sound in place of the melee one.
    world.Setting().PE_UseOar = 3;
    const int32_t exp = Player().PlayerExp();
    Behaviour<IBOar>(slot)->Use(player->AimRay());
    EXPECT_NE(std::find(log.begin(), log.end(), "sfx OarUse"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "sfx MeleeUse"), log.end());
    EXPECT_EQ(Player().PlayerExp(), exp + 3);
}

// woodBack is the wood in the player's slots after the piece is put away; 0 means that no refund
// was made.
struct RefundCase {
    const char* name;
    int32_t count;
    bool quickCrafted;
    int32_t woodBack;
};

void PrintTo(const RefundCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class PieceRefundTest : public HoldItemBehaviourTest,
                        public ::testing::WithParamInterface<RefundCase> {};

// The refund applies only to a single piece that came from quick crafting: the piece is removed
// and its 3 wood come back. A stack of two, or a piece crafted in the normal way, stays where it
// is. The two fields that track the quick-crafted piece are reset in each case.
TEST_P(PieceRefundTest, AnUnplacedQuickCraftedPieceGivesItsIngredientsBack) {
    const RefundCase& c = GetParam();
    // Quick-crafted pieces wait in the pocket.
    ItemSlot& slot = *Player().PocketSlotList[0];
    slot.Fill(kTestPiece, c.count);
    Player().DoSelectItem(&slot);
    if (c.quickCrafted)
        Player().QuickBuildingItemFromQuickCreating = Player().PocketSlotList[0];
    // Selecting the piece records its item id here, and putting it away must set the id back to 0.
    EXPECT_EQ(Player().QuickBuildingItem, kTestPiece);
    Player().DoClearHoldItem();
    EXPECT_EQ(Player().GetItemCount(kWood, false), c.woodBack);
    EXPECT_EQ(Player().QuickBuildingItemFromQuickCreating, nullptr);
    EXPECT_EQ(Player().QuickBuildingItem, 0);
    // The player ends with either the ingredients or the pieces, not both: a refund that left the
    // piece behind would create items from nothing.
    EXPECT_EQ(Player().GetItemCount(kTestPiece, false), c.woodBack > 0 ? 0 : c.count);
}

INSTANTIATE_TEST_SUITE_P(Pieces, PieceRefundTest,
                         ::testing::Values(RefundCase{"OneQuickCrafted", 1, true, 3},
                                           RefundCase{"TwoQuickCrafted", 2, true, 0},
                                           RefundCase{"OneCrafted", 1, false, 0}),
                         [](const auto& rInfo) { return std::string(rInfo.param.name); });

// The controls of the main screen, made by the host from the behaviours' control names.
struct ControlCase {
    // Per tool: the item to hold, whether its control is the hammer kind, and the animator state
    // that must not come back after the control is gone.
    const char* name;
    int32_t item;
    bool hammer;
    const char* useState;
};

void PrintTo(const ControlCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class ToolControlTest : public HoldItemBehaviourTest,
                        public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ToolControlTest, TheHostMakesTheControlTheToolRowNames) {
    const ControlCase& c = GetParam();
    ItemSlot& slot = Ready(c.item);
    UIControlHoldItemHost host;
    UIControlHoldItem* control = host.Change(&slot, FullScreen("HoldItemUI")->GetTransform());
    ASSERT_NE(control, nullptr);
    // The control must point at the very slot it was made for, since that slot holds the behaviour
    // it acts on.
    EXPECT_EQ(control->Slot, &slot);
    EXPECT_EQ(dynamic_cast<UIControlHoldItemHammer*>(control) != nullptr, c.hammer);
    // Removed while pressed, it lets go of the attack button.
    player->OnBeginAttack();
    host.Clear();
    // The press itself uses once; a button still held would use again every cool-down.
    RunUntil(tw::Time::GameTimeAsDouble() + 0.85);
    // Each frame is checked instead of only the last, because a repeated use could start and end
    // between two distant checks.
    for (int i = 0; i < 25; ++i) {
        Frame(kFrame);
        ASSERT_NE(StateName(), c.useState) << "a use " << i << " frames after the first ended";
    }
}

// Held pieces get the hammer's control and swing with the hammer's animation, so their row differs
// from the hammer's only in name and item.
INSTANTIATE_TEST_SUITE_P(Controls, ToolControlTest,
                         ::testing::Values(ControlCase{"Spear", kTestSpear, false, "Spear_Use"},
                                           ControlCase{"Oar", kTestOar, false, "Oar_Use"},
                                           ControlCase{"Hammer", kTestHammer, true, "Hammer_Use"},
                                           ControlCase{"Piece", kTestPiece, true, "Hammer_Use"}),
                         [](const auto& rInfo) { return std::string(rInfo.param.name); });

}  // namespace
}  // namespace Game::Tidewend::Testing
