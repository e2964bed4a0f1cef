#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BuildingEditorState.h"
#include "app/EnterScene.h"
#include "app/GameStartup.h"
#include "app/PlayerState.h"
#include "app/ShipBuildingState.h"
#include "app/ShipState.h"
#include "app/WorldState.h"
#include "engine/app/Application.h"
#include "engine/app/StateDump.h"
#include "engine/app/WindowHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ray.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/JsonValue.h"
#include "framework/core/Module.h"
#include "game/building/Building.h"
#include "game/building/BuildingAlgenFloor.h"
#include "game/building/BuildingAnchor.h"
#include "game/building/BuildingFloor.h"
#include "game/building/BuildingPillar.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/building/BuildingTrack.h"
#include "game/building/BuildingWall.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/inventory/ItemSlot.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/MWorld.h"
#include "game/world/ShipControl.h"
#include "game/world/WorldControl.h"
#include "tests/app/GameRunTest.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/framework/core/TempResources.h"

namespace Game::Tidewend {
namespace {

using tw::Vector3;
using R = EBuildingRotation;

constexpr int32_t kFloor = 40001;
constexpr int32_t kWall = 40002;
constexpr int32_t kPillar = 40003;
constexpr int32_t kLadder = 40004;
constexpr int32_t kRailing = 40005;
constexpr int32_t kDoor = 40006;
constexpr int32_t kWindow = 40007;
constexpr int32_t kRoof = 40008;
constexpr int32_t kNet = 41004;
constexpr int32_t kAnchor = 41005;
constexpr int32_t kWorkbench = 41031;
constexpr int32_t kFurnace = 41032;
constexpr int32_t kStorage = 41033;

// The starting deck: four floors round the origin.
constexpr size_t kDeckPieces = 4;

// A piece placed by the editor: its item and where its state says it is.
struct Placed {
    int32_t ItemId;
    Vector3Int Cell;
    R Rotation;
};

// The game scene on the authored assets. The player lands on the starting deck, which
// stays where it is while the tutorial runs; pieces are placed as the held tools will
// place them, through the editor's calls with an aim ray.
class ShipBuildTest : public GameRunTest {
  protected:
    MBuilding& Module() { return *MBuilding::GInstance.Get(); }
    GameBuildingManager* Manager() { return Module().BuildingManager.Get(); }
    GameBuildingEditor& Editor() { return *Module().BuildingEditor; }

    // The held piece becomes rItemId; a frame later its tracks are laid.
    void Hold(int32_t nItemId) {
        Editor().SetQuickBuildingItem(nItemId);
        if (!Editor().IsBuilding())
            Editor().BeginBuilding();
        app->Run(1);
    }

    // From one point of the manager's frame towards another.
    tw::Ray Aim(const Vector3& rFrom, const Vector3& rAt) {
        const tw::Transform* frame = Manager()->GetTransform();
        const Vector3 from = frame->GetPosition() + frame->GetRotation() * rFrom;
        const Vector3 at = frame->GetPosition() + frame->GetRotation() * rAt;
        return tw::Ray(from, at - from);
    }
    // Straight down onto a point, from well above the ship: the highest track there.
    tw::Ray DownOnto(const Vector3& rLocal) {
        return Aim(rLocal + Vector3(0.0f, 12.0f, 0.0f), rLocal);
    }

    // The live track at that cell and turn, or none.
    BuildingTrack* TrackAt(const Vector3Int& rCell, R eRotation) {
        for (BuildingTrack* track : Manager()->BuildingTrackList) {
            if (BuildingManager::PositionToGPosition(track->GetTransform()->GetLocalPosition()) ==
                    rCell &&
                track->Rotation == eRotation)
                return track;
        }
        return nullptr;
    }

    // Holds the piece, aims down at the track offered at the cell, snaps the ghost onto
    // it and places it.
    ::testing::AssertionResult Place(const Placed& rPiece) {
        Hold(rPiece.ItemId);
        BuildingTrack* track = TrackAt(rPiece.Cell, rPiece.Rotation);
        if (track == nullptr)
            return ::testing::AssertionFailure()
                   << tw::Format("no track for {0} at ({1}, {2}, {3})", rPiece.ItemId,
                                 rPiece.Cell.x, rPiece.Cell.y, rPiece.Cell.z);
        const tw::Bounds box = track->GetBoxCollider()->GetBounds();
        const tw::Transform* frame = Manager()->GetTransform();
        const Vector3 local =
            tw::Quaternion::Inverse(frame->GetRotation()) * (box.center - frame->GetPosition());
        return Spawn(rPiece, DownOnto(local));
    }

    ::testing::AssertionResult Spawn(const Placed& rPiece, const tw::Ray& rAim) {
        Editor().DoTrackUpdate(rAim);
        const Building* ghost = Editor().CurrentBuildingObject.Get();
        if (ghost == nullptr)
            return ::testing::AssertionFailure() << "no ghost for " << rPiece.ItemId;
        const Vector3Int cell = ghost->GetGridPosition();
        if (!Editor().CurrentBuildingValid || cell != rPiece.Cell)
            return ::testing::AssertionFailure() << tw::Format(
                       "the ghost of {0} is {1} at ({2}, {3}, {4})", rPiece.ItemId,
                       Editor().CurrentBuildingValid ? "valid" : "invalid", cell.x, cell.y, cell.z);
        const size_t before = Module().BuildingStateList.size();
        if (!Editor().DoSpawn())
            return ::testing::AssertionFailure() << "not placed: " << rPiece.ItemId;
        if (Module().BuildingStateList.size() != before + 1)
            return ::testing::AssertionFailure() << "no new state for " << rPiece.ItemId;
        return ::testing::AssertionSuccess();
    }

    // The post has no track: it goes where the aim meets the deck.
    ::testing::AssertionResult PlacePost(const Vector3& rLocalOnDeck, const Vector3Int& rCell) {
        Hold(kPillar);
        return Spawn({kPillar, rCell, R::Forward}, DownOnto(rLocalOnDeck));
    }

    // The state of the piece at the cell, or none.
    const MBuildingState* StateAt(const Vector3Int& rCell) {
        for (const auto& state : Module().BuildingStateList) {
            if (BuildingManager::PositionToGPosition(state->Position) == rCell)
                return state.get();
        }
        return nullptr;
    }

    // Every piece of rPlaced is back where it was placed, turned as it was, of its item's
    // kind, in its cells.
    void ExpectPieces(const std::vector<Placed>& rPlaced) {
        for (const Placed& p : rPlaced) {
            SCOPED_TRACE(
                tw::Format("{0} at ({1}, {2}, {3})", p.ItemId, p.Cell.x, p.Cell.y, p.Cell.z));
            const MBuildingState* state = StateAt(p.Cell);
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->BuildingItemId, p.ItemId);
            const Building* piece = state->BuildingObject.Get();
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->Rotation, p.Rotation == R::None ? R::Forward : p.Rotation);
            EXPECT_EQ(piece->GetGridPosition(), p.Cell);
            if (!piece->InFloorBuilding) {
                const GridData* cell = Manager()->GetGridDataFromGPosition(p.Cell);
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->BuildingObject.Get(), piece);
            }
        }
    }

    // A camera of its own that draws over the player's, looking at the ship from rFrom.
    tw::Camera* Overlook(const Vector3& rFrom, const Vector3& rAt) {
        if (eye == nullptr) {
            eye = tw::GameObject::Create("Overlook")->AddComponent<tw::Camera>();
            eye->SetDepth(10.0f);
        }
        const tw::Transform* frame = Manager()->GetTransform();
        eye->GetTransform()->SetPosition(frame->GetPosition() + rFrom);
        eye->GetTransform()->LookAt(frame->GetPosition() + rAt);
        return eye;
    }

    // Draws the frame as it stands and writes it.
    ::testing::AssertionResult Shoot(const std::filesystem::path& rPath, tw::Image& rImage) {
        tw::Window* window = host->GetWindow();
        host->GetRenderer()->RenderFrame(window->DrawableWidth(), window->DrawableHeight());
        if (!host->SaveScreenshot(rPath.string()))
            return ::testing::AssertionFailure() << "not written: " << rPath;
        std::string error;
        if (!tw::Image::ReadPng(rPath.string(), rImage, error))
            return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }

    // The colour round the place of a point of the manager's frame in the overlook's view.
    tw::Color ColourAt(const tw::Image& rImage, const Vector3& rLocal, int nHalf = 4) {
        const tw::Transform* frame = Manager()->GetTransform();
        const Vector3 screen =
            eye->WorldToScreenPoint(frame->GetPosition() + frame->GetRotation() * rLocal);
        const int x = static_cast<int>(screen.x);
        const int y = rImage.height - 1 - static_cast<int>(screen.y);
        return rImage.Average(x - nHalf, y - nHalf, 2 * nHalf, 2 * nHalf);
    }

    tw::Camera* eye = nullptr;
};

TEST_F(ShipBuildTest, AimingAtTracksPlacesPiecesThatAreBackAfterARestart) {
    options.headless = true;
    Start();
    Enter();
    ASSERT_EQ(app->Run(75), 75);  // landed on the deck
    ASSERT_NE(Manager(), nullptr);
    ASSERT_EQ(Module().BuildingStateList.size(), kDeckPieces);
    const std::vector<Placed> placed{
        {kFloor, {-5, 0, 0}, R::None},
        {kWall, {-7, 1, 0}, R::Left},
        {kStorage, {-5, 1, 0}, R::None},
    };
    for (const Placed& p : placed)
        ASSERT_TRUE(Place(p));
    EXPECT_TRUE(dynamic_cast<BuildingFloor*>(StateAt({-5, 0, 0})->BuildingObject.Get()));
    EXPECT_TRUE(dynamic_cast<BuildingWall*>(StateAt({-7, 1, 0})->BuildingObject.Get()));
    EXPECT_TRUE(dynamic_cast<BuildingAlgenFloor*>(StateAt({-5, 1, 0})->BuildingObject.Get()));
    Editor().SetQuickBuildingItem(0);
    Editor().EndBuilding();

    Restart();
    ASSERT_EQ(app->Run(60), 60);  // the changed ship is announced a second after the manager starts
    ASSERT_NE(Manager(), nullptr);
    ASSERT_EQ(Module().BuildingStateList.size(), kDeckPieces + placed.size());
    ExpectPieces(placed);
    const tw::JsonValue dump = tw::StateDump::Collect();
    const tw::JsonValue* pieces =
        dump.Find("building") ? dump.Find("building")->Find("pieces") : nullptr;
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->Items().size(), kDeckPieces + placed.size());

    // The ship's controller, fitted round the pieces, covers every one of them.
    ShipControl* ship = tw::SceneManager::FindObjectOfType<ShipControl>();
    ASSERT_NE(ship, nullptr);
    const auto* controller = ship->GetComponent<tw::CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_LE(Module().Min.x, -4.2f) << "the bounds reach the new floor's far cells";
    for (const auto& state : Module().BuildingStateList) {
        const Building* piece = state->BuildingObject.Get();
        ASSERT_NE(piece, nullptr);
        Vector3 min;
        Vector3 max;
        piece->GetBounds(min, max);
        for (const Vector3& corner :
             {min, max, Vector3(min.x, min.y, max.z), Vector3(max.x, max.y, min.z)}) {
            const float distance = (corner - controller->GetCenter()).Magnitude();
            EXPECT_LE(distance, controller->GetRadius() + 1e-4f)
                << state->BuildingItemId << " corner " << corner.x << ", " << corner.y << ", "
                << corner.z;
        }
    }
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(ShipBuildTest, AHeldPieceIsPlacedByItsUseAndTheLastOneLeavesTheHandWithoutARefund) {
    options.headless = true;
    Start();
    Enter();
    ASSERT_EQ(app->Run(75), 75);  // landed on the deck
    MPlayer& player = *MPlayer::Instance();
    ItemSlot& slot = *player.PocketSlotList[0];
    ASSERT_TRUE(slot.Fill(kFloor, 2));
    player.DoSelectItem(&slot);
    auto* hold = dynamic_cast<ItemBehaviorHold*>(slot.Behavior.get());
    ASSERT_NE(hold, nullptr) << "held pieces have their behaviour";
    EXPECT_EQ(player.QuickBuildingItem, kFloor);
    EXPECT_TRUE(Editor().IsBuilding());
    // As if quick-crafted: only a last piece left unplaced would be taken apart again.
    player.QuickBuildingItemFromQuickCreating = player.PocketSlotList[0];
    const int32_t wood = player.GetItemCount(10001, false);
    // Aimed at the sky nothing is placed, and nothing is taken.
    app->Run(1);
    const tw::Ray sky(Vector3(0.0f, 20.0f, 0.0f), Vector3::Up());
    Editor().DoTrackUpdate(sky);
    hold->Use(sky);
    EXPECT_EQ(slot.Count, 2);
    EXPECT_EQ(Module().BuildingStateList.size(), kDeckPieces);

    for (const Vector3Int cell : {Vector3Int{-5, 0, 0}, Vector3Int{-10, 0, 0}}) {
        app->Run(1);
        BuildingTrack* track = TrackAt(cell, R::None);
        std::string offered;
        for (BuildingTrack* t : Manager()->BuildingTrackList) {
            const Vector3Int at =
                BuildingManager::PositionToGPosition(t->GetTransform()->GetLocalPosition());
            offered += tw::Format(" ({0},{1},{2})", at.x, at.y, at.z);
        }
        ASSERT_NE(track, nullptr) << cell.x << " " << cell.z << " offered:" << offered;
        const tw::Bounds box = track->GetBoxCollider()->GetBounds();
        const tw::Transform* frame = Manager()->GetTransform();
        const Vector3 local =
            tw::Quaternion::Inverse(frame->GetRotation()) * (box.center - frame->GetPosition());
        const tw::Ray aim = DownOnto(local);
        Editor().DoTrackUpdate(aim);
        const size_t before = Module().BuildingStateList.size();
        hold->Use(aim);
        EXPECT_EQ(Module().BuildingStateList.size(), before + 1);
    }
    // The second use took the last piece: the slot emptied and the hand with it.
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(player.HoldSlot, nullptr);
    EXPECT_FALSE(Editor().IsBuilding());
    EXPECT_EQ(player.QuickBuildingItem, 0);
    EXPECT_EQ(player.QuickBuildingItemFromQuickCreating, nullptr);
    EXPECT_EQ(player.GetItemCount(10001, false), wood) << "a placed piece gives nothing back";
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(ShipBuildTest, WithTheTutorialDoneANetAtTheShipsFrontCatchesLootItDriftsInto) {
    // A finished tutorial, and the deck with a net ahead of it.
    resources.Write("MPlayer.json",
                    R"({"$type":"Game.Tidewend.MPlayer","SelectBuildingItem":40001,)"
                    R"("FirstRunGame":true,"Quality":1,"GuideStep":4})");
    resources.Write("MBuilding.json",
                    R"({"$type":"Game.Tidewend.MBuilding","BuildingStateList":[)"
                    R"({"Position":{"x":0,"y":0,"z":0},"Rotation":1,"BuildingItemId":40001},)"
                    R"({"Position":{"x":3,"y":0,"z":0},"Rotation":1,"BuildingItemId":40001},)"
                    R"({"Position":{"x":0,"y":0,"z":3},"Rotation":1,"BuildingItemId":40001},)"
                    R"({"Position":{"x":3,"y":0,"z":3},"Rotation":1,"BuildingItemId":40001},)"
                    R"({"Position":{"x":0,"y":0,"z":6},"Rotation":1,"BuildingItemId":41004}]})");
    options.headless = true;
    Start();
    Enter();
    ASSERT_EQ(app->Run(75), 75);
    const MBuildingState* state = StateAt({0, 0, 10});
    ASSERT_NE(state, nullptr);
    auto* net = dynamic_cast<BuildingShoujiwang*>(state->BuildingObject.Get());
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->CaughtCount(), 0);

    // A floating object of the streamed chunks, put in the ship's way 12 m ahead of the
    // net; the wind drifts the ship onto it at 1 m/s.
    WorldControl* control = tw::SceneManager::FindObjectOfType<WorldControl>();
    ASSERT_NE(control, nullptr);
    FloatingPrefab* loot = nullptr;
    for (const auto& [index, chunk] : control->Grid.Chunks()) {
        for (const auto& child : chunk->ObjectList()) {
            if (auto* floating = dynamic_cast<FloatingPrefab*>(child.Get())) {
                loot = floating;
                break;
            }
        }
        if (loot != nullptr)
            break;
    }
    ASSERT_NE(loot, nullptr);
    const Vector3 netAt = net->GetTransform()->GetPosition();
    loot->GetTransform()->SetPosition(
        Vector3(netAt.x, loot->GetTransform()->GetPosition().y, netAt.z + 12.0f));
    ASSERT_EQ(app->Run(200), 200);
    EXPECT_NE(loot->GetTransform()->GetParent(), net->GetTransform()) << "still 8 m ahead";
    ASSERT_EQ(app->Run(300), 300);
    // Other drifting loot may reach the net too; the placed object must be among the catch.
    ASSERT_GE(net->CaughtCount(), 1);
    EXPECT_EQ(loot->GetTransform()->GetParent(), net->GetTransform());
    EXPECT_LT(loot->GetTransform()->GetLocalPosition().Magnitude(), 0.5f) << "drawn in";
    const tw::JsonValue dump = tw::StateDump::Collect();
    const tw::JsonValue* nets =
        dump.Find("building") ? dump.Find("building")->Find("nets") : nullptr;
    ASSERT_NE(nets, nullptr);
    ASSERT_EQ(nets->Items().size(), 1u);
    EXPECT_EQ(nets->Items()[0].Find("caught")->GetInt(), net->CaughtCount());
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// The ship of the windowed test, in the order it is built: floors; a cabin whose front
// wall has the door, walled at the back (two walls meeting at a corner would share its
// cell); a second storey on those walls, reached by a ladder, railings above the walls; a
// lean-to before the door whose roof rests on its side wall and on a post; a window wall
// behind the furnace; the net ahead, the anchor, and storage, workbench and furnace
// standing on floors.
const std::vector<Placed> kShip{
    {kFloor, {-5, 0, 0}, R::None},     {kFloor, {-5, 0, 5}, R::None},
    {kFloor, {5, 0, -5}, R::None},     {kDoor, {5, 1, 2}, R::Forward},
    {kWall, {5, 1, -2}, R::Back},      {kFloor, {5, 5, 0}, R::None},
    {kLadder, {5, 1, -5}, R::None},    {kRailing, {5, 6, 2}, R::Forward},
    {kRailing, {5, 6, -2}, R::Back},   {kWall, {7, 1, 5}, R::Right},
    {kWindow, {-7, 1, 5}, R::Left},    {kNet, {0, 0, 10}, R::None},
    {kAnchor, {-5, 0, 10}, R::None},   {kStorage, {0, 1, 5}, R::None},
    {kWorkbench, {-5, 1, 0}, R::None}, {kFurnace, {-5, 1, 5}, R::None},
};
// The post under the lean-to's open corner; the roof goes on after it.
const Vector3 kPostOnDeck{1.8f, 0.3f, 4.2f};
const Vector3Int kPostCell{3, 2, 7};
const Placed kLeanToRoof{kRoof, {5, 5, 5}, R::None};

TEST_F(ShipBuildTest, TheWindowShowsAShipBuiltThroughTheEditorAndItsGhosts) {
    tw::test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    const std::filesystem::path pictures = std::filesystem::path(TW_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(pictures);
    // Kept for a look with the game: tidewend --data-dir build/ship-data
    const std::filesystem::path kept = std::filesystem::path(TW_BUILD_DIR) / "ship-data";
    std::filesystem::remove_all(kept);
    std::filesystem::create_directories(kept);
    options.dataDir = kept.string();
    Start();
    host = std::make_unique<tw::WindowHost>(*app);
    tw::ShowSettings show;
    show.openSoundDevice = false;
    if (host->Start(show) == tw::ShowMode::Headless)
        GTEST_SKIP() << "no offscreen OpenGL here";
    Enter();
    ASSERT_EQ(app->Run(75), 75);
    ASSERT_NE(Manager(), nullptr);

    for (const Placed& p : kShip)
        ASSERT_TRUE(Place(p));
    ASSERT_TRUE(PlacePost(kPostOnDeck, kPostCell));
    ASSERT_TRUE(Place(kLeanToRoof));
    Editor().SetQuickBuildingItem(0);
    Editor().EndBuilding();
    ASSERT_EQ(Module().BuildingStateList.size(), kDeckPieces + kShip.size() + 2);
    EXPECT_TRUE(dynamic_cast<BuildingPillar*>(StateAt(kPostCell)->BuildingObject.Get()));
    EXPECT_TRUE(dynamic_cast<BuildingShoujiwang*>(StateAt({0, 0, 10})->BuildingObject.Get()));
    EXPECT_TRUE(dynamic_cast<BuildingAnchor*>(StateAt({-5, 0, 10})->BuildingObject.Get()));

    // From ahead, off the cabin's side: door, window, storey, roof and net face this way.
    app->Run(5);
    Overlook({3.5f, 4.0f, 12.5f}, {0.0f, 1.0f, 1.5f});
    app->Run(1);
    tw::Image built;
    ASSERT_TRUE(Shoot(pictures / "ship-built.png", built));
    ASSERT_GT(built.width, 0);
    // The thatch on the lean-to, the window's pane and the door's dark panel.
    const tw::Color thatch = ColourAt(built, {3.0f, 3.0f, 4.45f});
    EXPECT_GT(thatch.r, thatch.b + 0.2f) << "yellow straw";
    EXPECT_GT(thatch.g, thatch.b + 0.1f);
    // A quarter of the pane, off the cross of its bars.
    const tw::Color pane = ColourAt(built, {-4.09f, 1.97f, 3.3f}, 2);
    EXPECT_GT(pane.b, pane.r) << "pale-blue glass";
    const tw::Color door = ColourAt(built, {3.0f, 1.3f, 1.3f}, 2);
    EXPECT_LT(door.r + door.g + door.b, 0.9f) << "a dark door panel";

    // A floor ghost beside the deck snaps green onto its track; a second one, steered by an
    // editor of its own over open water, stays red.
    Hold(kFloor);
    BuildingTrack* beside = TrackAt({10, 0, 0}, R::None);
    ASSERT_NE(beside, nullptr);
    // Low over the water from the side, under the track beside the second storey.
    const tw::Ray besideDeck = Aim({14.0f, 1.0f, 0.0f}, {6.0f, 0.0f, 0.0f});
    Editor().DoTrackUpdate(besideDeck);
    EXPECT_TRUE(Editor().CurrentBuildingValid);
    EXPECT_EQ(Editor().CurrentBuildingObject->GetGridPosition(), (Vector3Int{10, 0, 0}));
    GameBuildingEditor overWater(Manager());
    overWater.BeginBuilding();
    ASSERT_TRUE(overWater.IsBuilding());
    overWater.DoTrackUpdate(DownOnto({10.5f, 0.0f, -6.0f}));
    EXPECT_FALSE(overWater.CurrentBuildingValid);
    app->Run(1);
    Overlook({13.0f, 6.0f, 7.0f}, {7.0f, 0.0f, -2.5f});
    app->Run(1);
    Editor().DoTrackUpdate(besideDeck);
    overWater.DoTrackUpdate(DownOnto({10.5f, 0.0f, -6.0f}));
    tw::Image ghosts;
    ASSERT_TRUE(Shoot(pictures / "ship-ghost.png", ghosts));
    const tw::Color green = ColourAt(ghosts, {6.0f, 0.3f, 0.0f});
    EXPECT_GT(green.g, green.r + 0.1f);
    EXPECT_GT(green.g, green.b);
    const tw::Color red = ColourAt(ghosts, {10.5f, 0.3f, -6.0f});
    EXPECT_GT(red.r, red.g + 0.1f);
    EXPECT_GT(red.r, red.b);
    overWater.EndBuilding();
    Editor().SetQuickBuildingItem(0);
    Editor().EndBuilding();

    // The data folder keeps the ship: a run on it has every piece back.
    Restart();
    ASSERT_EQ(app->Run(5), 5);
    ASSERT_EQ(Module().BuildingStateList.size(), kDeckPieces + kShip.size() + 2);
    ExpectPieces(kShip);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Game::Tidewend
