/*
 * Runs the game from start-up into the ship scene and checks the player, the ship, the ocean
 * chunks and the rendered picture together. A test sets its options and save files first, because
 * Start() is what brings the game up with them; Enter() then goes into the scene and app->Run(n)
 * steps n frames. At the default step of 0.02 s, 50 frames are one second. The tests find the live
 * objects through MWorld::GInstance or a scene search, and each also expects Complaints() to be
 * empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PlayerControls.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderAssets.h"
#include "engine/serialize/JsonValue.h"
#include "framework/core/Module.h"
#include "game/building/MBuilding.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/PlayerTemplate.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/WorldChunkSetting.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/player/MPlayer.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/MWorld.h"
#include "game/world/ShipControl.h"
#include "game/world/WorldChunkGrid.h"
#include "game/world/WorldControl.h"
#include "tests/app/GameRunTest.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/framework/core/TempResources.h"

namespace Game::Tidewend {
namespace {

class EnterSceneTest : public GameRunTest {};

TEST_F(EnterSceneTest, ThePlayerDropsOntoTheShipsOriginPieceAndRidesIt) {
    options.headless = true;
    Start();
    Enter();
    // 75 frames of 0.02 s make the 1.5 s. A free fall of 6 m takes about 1.1 s, so the rest is
    // time to settle.
    app->Run(75);  // 1.5 s: fallen 6 m and landed
    MWorld* world = MWorld::GInstance.Get();
    ASSERT_NE(world, nullptr);
    CharacterPlayer* player = world->CPlayer.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->InShip());
    ShipControl* ship = tw::SceneManager::FindObjectOfType<ShipControl>();
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(player->GetTransform()->GetParent(), nullptr);
    // Riding means being parented to the building root, so the player's local position below is
    // measured from the moving deck and not from the world.
    EXPECT_EQ(player->GetTransform()->GetParent(), ship->BuildingRoot.Get());
    // The four floors of the starting deck, rebuilt from the building asset.
    const MBuilding* building = MBuilding::GInstance.Get();
    ASSERT_NE(building, nullptr);
    ASSERT_EQ(building->BuildingStateList.size(), 4u);
    for (const auto& state : building->BuildingStateList)
        EXPECT_NE(state->BuildingObject.Get(), nullptr);
    // On the origin piece: its top is 0.3 above the riding root.
    const tw::Vector3 at = player->GetTransform()->GetLocalPosition();
    // The drop must end within 1.5 of the root's origin on both horizontal axes, which is how the
    // test knows which piece was hit.
    EXPECT_LT(std::fabs(at.x), 1.5f);
    EXPECT_LT(std::fabs(at.z), 1.5f);
    // The player's transform sits at half its height, so standing on the 0.3 top puts it at 0.3
    // plus half of kHeight.
    EXPECT_NEAR(at.y, 0.3f + PlayerTemplate::kHeight * 0.5f, 0.05f);
    EXPECT_EQ(tw::PlayerControls::ReceiverCount(), 1);

    // The collected state sections must agree with the live objects checked above: aboard the
    // ship, on no island, and with the same health.
    const tw::JsonValue state = PlayerState::Collect();
    ASSERT_TRUE(state.IsObject());
    EXPECT_TRUE(state.Find("InShip")->GetBool());
    EXPECT_TRUE(state.Find("InIsland")->IsNull());
    EXPECT_EQ(state.Find("health")->GetInt(), world->CPlayerDestructible->GetHealth());
    const tw::JsonValue worldState = WorldState::Collect();
    ASSERT_TRUE(worldState.IsObject());
    EXPECT_FALSE(worldState.Find("ShipStop")->GetBool());
    EXPECT_EQ(worldState.Find("PauseNum")->GetInt(), 0);
    const tw::JsonValue shipState = ShipState::Collect();
    ASSERT_TRUE(shipState.IsObject());
    EXPECT_FALSE(shipState.Find("ShipStop")->GetBool());
    // The same four floors as in the building's own list.
    EXPECT_EQ(shipState.Find("pieces")->GetInt(), 4);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(EnterSceneTest, TheShipRidesTheWavesAndHoldsStillWhileTheTutorialRuns) {
    options.headless = true;
    Start();
    Enter();
    app->Run(50);
    ShipControl* ship = tw::SceneManager::FindObjectOfType<ShipControl>();
    ASSERT_NE(ship, nullptr);
    // Waves move the building root, while drift moves the ship's own transform. That is why the
    // root is sampled here and the ship's transform is compared with zero at the end.
    const tw::Transform& root = *ship->BuildingRoot;
    // The extremes start far outside the possible range, so the first sample replaces both.
    float low = 1e9f;
    float high = -1e9f;
    float tilt = 0.0f;
    // Samples after every frame for 150 frames, or 3 s, so that the peaks of the motion are not
    // stepped over.
    for (int i = 0; i < 150; ++i) {
        app->Run(1);
        low = std::fmin(low, root.GetPosition().y);
        high = std::fmax(high, root.GetPosition().y);
        // The angle to the identity rotation measures the lean in any direction as one positive
        // number.
        tilt = std::fmax(
            tilt, tw::Quaternion::Angle(root.GetLocalRotation(), tw::Quaternion::Identity()));
    }
    EXPECT_GT(high - low, 0.02f) << "rises and falls";
    EXPECT_GT(tilt, 0.1f) << "tilts";
    // An upper bound as well, so that a ship climbing steadily away from the sea does not pass as
    // one that rises and falls.
    EXPECT_LT(high, 0.3f) << "stays with the calm sea";
    // A fresh save has the tutorial to do: no drift.
    EXPECT_EQ(ship->GetTransform()->GetPosition(), tw::Vector3::Zero());
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// The save has to be in place before Start(), which is when the game reads it. The second half
// relies on the position surviving a full stop and start within the same test.
TEST_F(EnterSceneTest, WithTheTutorialDoneTheShipDriftsDownwindAndIsThereAfterARestart) {
    // A save whose tutorial is complete.
    resources.Write("MPlayer.json",
                    R"({"$type":"Game.Tidewend.MPlayer","SelectBuildingItem":40001,)"
                    R"("FirstRunGame":true,"Quality":1,"GuideStep":4})");
    options.headless = true;
    Start();
    Enter();
    app->Run(75);
    ShipControl* ship = tw::SceneManager::FindObjectOfType<ShipControl>();
    ASSERT_NE(ship, nullptr);
    // Measured only after the landing, so the drift of the first 75 frames does not count towards
    // the 2 m expected below.
    const tw::Vector3 before = ship->GetTransform()->GetPosition();
    app->Run(100);  // 2 s
    const tw::Vector3 moved = ship->GetTransform()->GetPosition() - before;
    // The authored wind: 1 m/s along +z.
    EXPECT_NEAR(moved.z, 2.0f, 0.05f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ship->GetTransform()->GetPosition().y, 0.0f, 1e-3f);
    CharacterPlayer* player = MWorld::GInstance->CPlayer.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->InShip()) << "the deck carries the player along";
    EXPECT_EQ(Complaints(), std::vector<std::string>{});

    // Quit and start again: the ship is where it was, the player lands above it.
    const tw::Vector3 saved = ship->GetTransform()->GetPosition();
    // The position was copied out as a value beforehand, because the ship itself does not outlive
    // Stop(). The frame after Quit lets the request be handled before the app is torn down.
    tw::Application::Quit();
    app->Run(1);
    Stop();
    Start();
    Enter();
    app->Run(1);
    ShipControl* again = tw::SceneManager::FindObjectOfType<ShipControl>();
    ASSERT_NE(again, nullptr);
    // At 1 m/s and 0.02 s a frame the ship gains 0.02 m per frame, so the tolerance of 0.05 leaves
    // room for the frame run after the quit and the one run after the restart.
    EXPECT_NEAR(again->GetTransform()->GetPosition().z, saved.z, 0.05f);
    CharacterPlayer* back = MWorld::GInstance->CPlayer.Get();
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->GetTransform()->GetPosition().z, saved.z, 0.05f);
    // After a single frame the fall has hardly begun, so a height above 5 shows that the player
    // was placed for a new drop.
    EXPECT_GT(back->GetTransform()->GetPosition().y, 5.0f) << "6 m above the ship";
}

TEST_F(EnterSceneTest, TheOceanChunksStreamAroundTheShipAndFreezeBehindIt) {
    options.headless = true;
    // A step five times the default; this test needs few frames and no landing.
    options.fixedDt = 0.1;
    Start();
    Enter();
    app->Run(3);
    WorldControl* control = tw::SceneManager::FindObjectOfType<WorldControl>();
    ASSERT_NE(control, nullptr);
    ShipControl* ship = tw::SceneManager::FindObjectOfType<ShipControl>();
    ASSERT_NE(ship, nullptr);
    const WorldChunkGrid& grid = control->Grid;
    // The grid's slots are the 3 by 3 block of active chunks around the centre. Chunks() is the
    // wider set that also keeps the frozen ones, so the two counts agree only until the ship
    // moves.
    ASSERT_EQ(grid.Length(), 9);
    // Remembers the first chunks by address. The pointers are only compared later, never followed.
    std::vector<const WorldChunkPrefab*> first;
    for (int i = 0; i < grid.Length(); ++i) {
        const WorldChunkPrefab* chunk = grid.Item(i);
        ASSERT_NE(chunk, nullptr) << "slot " << i;
        EXPECT_FALSE(chunk->IsFreeze()) << "slot " << i;
        EXPECT_FALSE(chunk->ObjectList().empty()) << "slot " << i << " holds floating objects";
        first.push_back(chunk);
    }
    EXPECT_EQ(grid.Chunks().size(), 9u);
    // The dump's "chunks" section is an object that holds its own "chunks" array, hence the two
    // lookups of the same name.
    const tw::JsonValue dump = tw::StateDump::Collect();
    const tw::JsonValue* section = dump.Find("chunks");
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->Find("chunks"), nullptr);
    ASSERT_EQ(section->Find("chunks")->Items().size(), 9u);
    for (const tw::JsonValue& entry : section->Find("chunks")->Items())
        EXPECT_GT(entry.Find("floatingCount")->GetInt(), 0);

    // One chunk edge along +z: the row ahead is made, the row behind freezes.
    const float size = static_cast<float>(WorldChunkPrefab::ChunkSetting().Size);
    // A jump of exactly one chunk edge changes the centre by one chunk, from row 0 to row 1, and
    // leaves x alone.
    ship->GetTransform()->SetPosition(ship->GetTransform()->GetPosition() +
                                      tw::Vector3(0.0f, 0.0f, size));
    app->Run(2);
    // The 9 first chunks plus the 3 of the new row: freezing takes a chunk out of the slots but
    // keeps it in the set.
    EXPECT_EQ(grid.Chunks().size(), 12u);
    ASSERT_EQ(grid.FrozenChunks().size(), 3u);
    for (const tw::Ref<WorldChunkPrefab>& frozen : grid.FrozenChunks()) {
        ASSERT_NE(frozen.Get(), nullptr);
        EXPECT_TRUE(frozen->IsFreeze());
        // The active rows were -1, 0 and 1 and are now 0, 1 and 2, so row -1 is the one that drops
        // out.
        EXPECT_EQ(frozen->WorldChunkPosition().z, -1) << "the row behind";
    }
    int made = 0;
    for (int i = 0; i < grid.Length(); ++i) {
        const WorldChunkPrefab* chunk = grid.Item(i);
        ASSERT_NE(chunk, nullptr) << "slot " << i;
        EXPECT_FALSE(chunk->IsFreeze()) << "slot " << i;
        EXPECT_FALSE(chunk->ObjectList().empty()) << "slot " << i;
        // A slot whose chunk was not among the first nine is new; the other six must be the same
        // objects, moved to other slots.
        if (std::find(first.begin(), first.end(), chunk) == first.end())
            ++made;
    }
    EXPECT_EQ(made, 3) << "the row ahead is new";
    EXPECT_EQ(grid.Center->WorldChunkPosition(), (Vector3Int{0, 0, 1}));
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(EnterSceneTest, TheWindowShowsTheShipUnderTheSky) {
    // Set before the window host starts, because SDL reads its video driver choice when video is
    // initialised.
    tw::test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    const std::filesystem::path dir = std::filesystem::path(TW_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "enter-ship.png").string();
    // A picture left from an earlier run would otherwise be read below even if this run wrote
    // none.
    std::filesystem::remove(path);
    Start();
    host = std::make_unique<tw::WindowHost>(*app);
    tw::ShowSettings show;
    show.screenshot = path;
    // The two runs below add up to 100 frames, so the scene can be arranged between them before
    // the shot is taken.
    show.screenshotFrame = 100;
    show.openSoundDevice = false;
    // Start falls back to headless when it cannot open a window; there is then no picture to
    // judge, so the test is skipped.
    if (host->Start(show) == tw::ShowMode::Headless)
        GTEST_SKIP() << "no offscreen OpenGL here";
    Enter();
    // Run returns the number of frames it ran, so a run that ends early fails here and not at the
    // missing picture.
    EXPECT_EQ(80, app->Run(80));  // landed on the deck, which carries the player
    // The picture is of the 3D scene: the main screen's widgets would cover the deck.
    if (tw::GameObject* screen = tw::GameObject::Find("UIMain"))
        screen->SetActive(false);
    // The nearest floating object of the streamed chunks is to show in the shot; the
    // plastic sheet's pale blue would not stand out from the sea.
    CharacterPlayer* player = MWorld::GInstance->CPlayer.Get();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->InShip());
    WorldControl* control = tw::SceneManager::FindObjectOfType<WorldControl>();
    ASSERT_NE(control, nullptr);
    const tw::Vector3 eye = player->GetTransform()->GetPosition();
    FloatingPrefab* nearest = nullptr;
    float nearestDistance = 1e9f;
    for (const auto& [index, chunk] : control->Grid.Chunks())
        for (const auto& child : chunk->ObjectList()) {
            auto* object = dynamic_cast<FloatingPrefab*>(child.Get());
            // Chunks hold other kinds of object too; the cast gives null for those and they are
            // passed over.
            if (object == nullptr || object->PrefabName().find("PlasticSheet") != std::string::npos)
                continue;
            const tw::Vector3 to = object->GetTransform()->GetPosition() - eye;
            // Distance over the ground only, so the height between the eye and the water does not
            // affect the choice.
            const float distance = std::sqrt(to.x * to.x + to.z * to.z);
            if (distance > 1.0f && distance < nearestDistance) {
                nearest = object;
                nearestDistance = distance;
            }
        }
    ASSERT_NE(nearest, nullptr);
    // Brought to 8 m straight ahead, beyond the deck's edge and near enough that haze does
    // not wash out its colour; it keeps riding the waves there.
    const tw::Vector3 at = nearest->GetTransform()->GetPosition();
    // Only x and z are changed: keeping its own height leaves the object at the water's surface.
    nearest->GetTransform()->SetPosition(tw::Vector3(eye.x, at.y, eye.z + 8.0f));
    EXPECT_EQ(20, app->Run(20));

    tw::Image image;
    std::string error;
    ASSERT_TRUE(tw::Image::ReadPng(path, image, error)) << error;
    ASSERT_EQ(1280, image.width);
    ASSERT_EQ(720, image.height);
    // Rows count from the top. The eye stands 1.55 m above the origin piece, looking level
    // along +z: the deck fills the bottom of the view, the sea lies beyond its edge.
    const tw::Color sky = image.Average(0, 0, 1280, 250);
    // A block of 400 by 70 pixels centred on column 640 and ending at the last row, 719, where the
    // deck is nearest.
    const tw::Color deck = image.Average(440, 650, 400, 70);
    // A level view puts the horizon at about row 360, so rows 400 to 519 lie below it and above
    // the deck sample.
    const tw::Color sea = image.Average(0, 400, 1280, 120);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(deck.r, deck.g);
    EXPECT_GT(deck.g, deck.b);
    EXPECT_GT(deck.r - deck.b, 0.1f) << "brown planks";
    EXPECT_GT(sea.b, sea.r);

    // Around the object's place in the shot some pixels have its colour: more red or green
    // than blue, which neither sea nor sky has.
    ASSERT_NE(player->MainCamera.Get(), nullptr);
    // Projected after the last run, since the object has kept moving with the waves since it was
    // placed.
    const tw::Vector3 screen =
        player->MainCamera->WorldToScreenPoint(nearest->GetTransform()->GetPosition());
    ASSERT_GT(screen.z, 0.0f) << "in front";
    const int cx = static_cast<int>(screen.x);
    // Screen y counts from the bottom and image rows from the top: y 0 becomes row 719 and y 300
    // becomes row 419.
    const int cy = image.height - 1 - static_cast<int>(screen.y);
    int coloured = 0;
    // Searches a box of 48 by 32 pixels around that point, clipped to the picture so that no pixel
    // outside it is read.
    for (int y = std::max(0, cy - 16); y < std::min(image.height, cy + 16); ++y)
        for (int x = std::max(0, cx - 24); x < std::min(image.width, cx + 24); ++x) {
            const tw::Color c = image.Average(x, y, 1, 1);
            // The 0.05 margin keeps near-grey pixels, where the channels are almost equal, from
            // counting as the object's colour.
            if (std::max(c.r, c.g) > c.b + 0.05f)
                ++coloured;
        }
    // A few pixels are enough, since the object may be small and partly under water; the message
    // tells which object was sought and where.
    EXPECT_GT(coloured, 3) << nearest->PrefabName() << " at " << cx << ", " << cy;
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Game::Tidewend
