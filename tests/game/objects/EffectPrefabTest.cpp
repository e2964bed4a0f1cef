/*
 * Takes the hit effect from the template pool, plays it on a manual clock and checks its pose at
 * half life, its return to the pool at full life and its reset when it is taken again. A test
 * allocates through the map, starts the timer with StartAutoFree and then moves time with Frame.
 * The map is published as PrefabMap::GInstance for the length of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/objects/EffectPrefab.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {
namespace {

using tw::Vector3;

// The template pool with the code-built effects, on a manual game clock.
class EffectPrefabTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterObjectsTypes();
        // The copy hooks are shared by the whole process, so the ones found here are kept and put
        // back in TearDown.
        mPreviousCopyHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
    }
    void TearDown() override {
        // The global reference goes first, so nothing can reach the map through it while the
        // application and the map are torn down.
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        app.reset();
        map.reset();
        tw::InstallComponentCopyHooks(mPreviousCopyHooks);
    }
    void Frame(double seconds) {
        // The clock has to move before the frame runs, or the frame would still see the old time.
        clock->Advance(seconds);
        app->Frame();
    }
    bool Parked(const EffectPrefab* rEffect) const {
        return map->FindPool("Effect_Hit")->IsParked(rEffect->GetGameObject());
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<PrefabMap> map;
    tw::ComponentCopyHooks mPreviousCopyHooks;
};

TEST_F(EffectPrefabTest, TheHitBurstFliesOutAndShrinksOverItsLifeThenGoesBackToItsPool) {
    auto* effect = map->TAlloc<EffectPrefab>("Effect_Hit");
    ASSERT_NE(effect, nullptr);
    tw::Transform* root = effect->GetTransform();
    ASSERT_GE(root->ChildCount(), 4) << "a burst of several chips";
    std::vector<Vector3> rest;
    for (int i = 0; i < root->ChildCount(); ++i) {
        // The rest pose is read before the timer starts, as the later checks measure against it.
        rest.push_back(root->GetChild(i)->GetLocalPosition());
        EXPECT_NE(root->GetChild(i)->GetGameObject()->GetComponent<tw::MeshRenderer>(), nullptr);
    }
    const float life = effect->LiveTime;
    ASSERT_GT(life, 0.0f);

    effect->StartAutoFree();
    Frame(life * 0.5);
    for (int i = 0; i < root->ChildCount(); ++i) {
        const tw::Transform* chip = root->GetChild(i);
        const float out = Vector3::Distance(chip->GetLocalPosition(), Vector3());
        EXPECT_GT(out, rest[static_cast<size_t>(i)].Magnitude() + 0.1f) << "chip " << i;
        // The scale falls from 1 to about 0.5 at half life.
        EXPECT_NEAR(chip->GetLocalScale().x, 0.5f, 0.05f) << "chip " << i;
    }
    EXPECT_FALSE(Parked(effect));
    // Two halves make exactly one life, so reaching the end is enough to free the effect; no
    // further frame is needed.
    Frame(life * 0.5);
    EXPECT_TRUE(Parked(effect));
    EXPECT_EQ(effect->AutoDestroyTime(), -1.0f);

    // Out again, it starts from its rest pose.
    EffectPrefab* again = map->TAlloc<EffectPrefab>("Effect_Hit");
    // The same object must come back, otherwise the reset pose below would prove nothing about
    // reuse.
    ASSERT_EQ(again, effect);
    again->StartAutoFree();
    // A frame of zero length runs the update at age 0 without moving the chips.
    Frame(0.0);
    for (int i = 0; i < root->ChildCount(); ++i) {
        EXPECT_EQ(root->GetChild(i)->GetLocalPosition(), rest[static_cast<size_t>(i)]);
        EXPECT_EQ(root->GetChild(i)->GetLocalScale(), Vector3(1.0f, 1.0f, 1.0f));
    }
}

TEST_F(EffectPrefabTest, SpawningStopsTheTimer) {
    auto* effect = map->TAlloc<EffectPrefab>("Effect_Hit");
    ASSERT_NE(effect, nullptr);
    effect->StartAutoFree();
    effect->OnSpawn();
    EXPECT_EQ(effect->AutoDestroyTime(), -1.0f);
    // Three lifetimes pass, so a timer that was still running would have parked the effect by now.
    Frame(effect->LiveTime * 3.0);
    EXPECT_FALSE(Parked(effect));
}

}  // namespace
}  // namespace Game::Tidewend
