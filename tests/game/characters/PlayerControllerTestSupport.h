#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/PlayerTemplate.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/MWorld.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend::Testing {

// A held tool that notes the game time of each use.
class CountingHold : public ItemBehaviorHold {
  public:
    static inline float CoolDown = 1.0f;
    static inline std::vector<float>* Uses = nullptr;
    static inline int Holds = 0;

    float UseCD() const override { return CoolDown; }
    void Use(const tw::Ray&) override {
        if (Uses != nullptr)
            Uses->push_back(tw::Time::GameTime());
    }
    void Hold(const tw::Ray&) override { ++Holds; }
};

// The player module's world with the player of the game's template in it, started and
// registered with the world module, and helpers that put ground under it.
class PlayerControllerTest : public PlayerTest {
  public:
    static constexpr int32_t kTool = 30010;
    // A probe every frame: the tick is 0.05 s.
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        RegisterGameTypes();
        tw::Class<CountingHold>("Game.Tidewend.Testing.CountingHold")
            .Base<ItemBehaviorHold>()
            .Ctor<>();
        CountingHold::CoolDown = 1.0f;
        CountingHold::Uses = &uses;
        CountingHold::Holds = 0;
        PlayerTest::SetUp();
        TemplateLibrary::ClearBuilt();
    }
    void TearDown() override {
        CountingHold::Uses = nullptr;
        TemplateLibrary::ClearBuilt();
        PlayerTest::TearDown();
    }
    void AddRows() override {
        PlayerTest::AddRows();
        world.AddItemRow(kTool, EItemType::Tool, 1, 1.0f, "Game.Tidewend.Testing.CountingHold");
    }

    // The template's player after its first frame (started, registered, 6 m above the
    // ship's place).
    CharacterPlayer& Spawn() {
        tw::GameObject* original = TemplateLibrary::Get(PlayerTemplate::kName);
        EXPECT_NE(original, nullptr);
        tw::GameObject* copy = tw::Instantiate(original);
        player = copy->GetComponent<CharacterPlayer>();
        Frame(kFrame);
        return *player;
    }

    // The counting tool in the hand.
    void HoldTool() {
        ItemSlot& slot = *Player().QuickSlotList[2];
        slot.Fill(kTool, 1);
        Player().DoSelectItem(&slot);
        ASSERT_EQ(Player().HoldSlot.get(), &slot);
    }

    static MWorld& World() { return *MWorld::Instance(); }

    static int Layer(const char* rName) { return tw::LayerMask::NameToLayer(rName); }

    // A box whose top face is at rTop, centred on (x, z).
    static tw::BoxCollider* Ground(const char* rName, const char* rLayer, float x, float z,
                                   float rTop, tw::Vector3 rSize = {10.0f, 1.0f, 10.0f},
                                   tw::Transform* rParent = nullptr) {
        tw::GameObject* go = tw::GameObject::Create(rName, rParent);
        go->SetLayer(Layer(rLayer));
        go->GetTransform()->SetPosition({x, rTop - rSize.y * 0.5f, z});
        auto* box = go->AddComponent<tw::BoxCollider>();
        box->SetSize(rSize);
        return box;
    }

    // Stands the player on whatever is at (x, top, z).
    void PlaceOn(float x, float rTop, float z) {
        player->GetTransform()->SetPosition({x, rTop + PlayerTemplate::kHeight * 0.5f, z});
    }

    // Frames until the game time reaches rUntil.
    void RunUntil(double rUntil, double rFrame = kFrame) {
        while (tw::Time::GameTimeAsDouble() + rFrame * 0.5 < rUntil)
            Frame(rFrame);
    }

    CharacterPlayer* player = nullptr;
    std::vector<float> uses;
};

}  // namespace Game::Tidewend::Testing
