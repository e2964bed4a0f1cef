/*
 * Pins down how PhysicsPick gathers pickable objects and hands them out again. DoPick counts what
 * a sphere around the player finds, limited by the buffer, and adds one for an object met by the
 * aim ray; Pop then gives the aimed object first and walks the buffer from its last counted entry
 * down. PickedCount ties the two together, falling as objects are popped. Some tests run the real
 * query against colliders, while one fills the buffer by hand to reach gaps that a query would not
 * readily produce.
 */
#include "game/characters/PhysicsPick.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/ObjectsRegistration.h"

namespace Game::Tidewend {
namespace {

using tw::Vector3;

class PhysicsPickTest : public ::testing::Test {
  protected:
    // The types are registered before a test body runs, as Floating adds a FloatingPrefab to its
    // objects.
    void SetUp() override { RegisterObjectsTypes(); }

    // The default of 10 entries is more than the tests using it ever place, so there the buffer
    // never cuts the result short.
    static PhysicsPickSetting Setting(int32_t nBufferSize = 10) {
        PhysicsPickSetting setting;
        setting.Layers = {"Floating", "FloatingCollect"};
        setting.Range = 2.0f;
        setting.BufferSize = nBufferSize;
        return setting;
    }

    // A floating object with a ball collider; the collider sits on a child when asked, as
    // the pick-up looks for the object among the collider's parents.
    FloatingPrefab* Floating(const std::string& rName, Vector3 rAt, bool bColliderOnChild = false,
                             const char* rLayer = "Floating") {
        tw::GameObject* go = tw::GameObject::Create(rName);
        go->GetTransform()->SetPosition(rAt);
        auto* floating = go->AddComponent<FloatingPrefab>();
        tw::GameObject* body =
            bColliderOnChild ? tw::GameObject::Create("Body", go->GetTransform()) : go;
        // Only the object that carries the collider gets the layer. With a child collider, the
        // parent keeps the layer it was created with, so the pick has to work from the collider's
        // layer.
        body->SetLayer(tw::LayerMask::NameToLayer(rLayer));
        body->AddComponent<tw::SphereCollider>()->SetRadius(0.3f);
        return floating;
    }

    static std::string NameOf(IPickableObject* rObject) {
        return rObject ? rObject->GO()->GetName() : "none";
    }

    // Pops until the count runs out, naming each answer.
    static std::vector<std::string> PopAll(PhysicsPick& rPick) {
        // Gives one entry for each Pop made while the count was above zero, plus one from a
        // further Pop. The guard of 32 ends the loop if the count should ever stop falling, so
        // that the test fails instead of hanging.
        std::vector<std::string> out;
        for (int guard = 0; rPick.PickedCount > 0 && guard < 32; ++guard)
            out.push_back(NameOf(rPick.Pop()));
        out.push_back(NameOf(rPick.Pop()));  // nothing left
        return out;
    }

    // The eye is at the origin whatever player position is passed to DoPick, so ray and sphere can
    // be placed apart. The target must not be the origin, as the direction would be zero.
    static tw::Ray AimAt(Vector3 rTarget) {
        const Vector3 eye(0.0f, 0.0f, 0.0f);
        return tw::Ray(eye, rTarget - eye);
    }
    static tw::Ray AimAway() { return tw::Ray(Vector3(), Vector3(0.0f, -1.0f, 0.0f)); }

    // Declared before log, so it is constructed first and destroyed last.
    tw::Application app{tw::AppOptions{}};
    tw::LogCapture log;
};

TEST_F(PhysicsPickTest, TheAimedObjectComesFirstThenTheBufferFromItsLastEntryDown) {
    Floating("A", Vector3(1.0f, 0.0f, 0.0f));
    Floating("B", Vector3(-1.0f, 0.0f, 0.0f), true);
    Floating("C", Vector3(0.0f, 1.0f, 0.0f));
    // Far from the player, 1.5 m in front of an eye placed beside it.
    Floating("Aimed", Vector3(10.0f, 0.0f, 1.5f));
    PhysicsPick pick(Setting());
    const tw::Ray aim(Vector3(10.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
    // A, B and C lie 1 m from the player, inside the range of 2, and the ray adds the fourth.
    // Aimed is about 10 m away, so the sphere cannot have found it.
    ASSERT_EQ(pick.DoPick(Vector3(), aim), 4);
    EXPECT_EQ(NameOf(pick.AimObject.Get()), "Aimed");

    // The overlap's order is the engine's: the expected order is read back from the buffer.
    std::vector<std::string> expected = {"Aimed"};
    // Three of the four counted objects are in the buffer, at indices 0 to 2, and they must come
    // out as 2, 1, 0.
    for (int i = 2; i >= 0; --i)
        expected.push_back(NameOf(pick.ObjectArray[i].Get()));
    expected.push_back("none");
    EXPECT_EQ(PopAll(pick), expected);
    EXPECT_EQ(pick.PickedCount, 0);
}

TEST_F(PhysicsPickTest, AnAimedObjectInsideTheSphereIsCountedTwice) {
    Floating("A", Vector3(0.0f, 0.0f, 1.0f));
    PhysicsPick pick(Setting());
    // One object, found once by the sphere and once by the ray. The two finds are not merged, so
    // callers must expect the same object from two pops.
    ASSERT_EQ(pick.DoPick(Vector3(), AimAt(Vector3(0.0f, 0.0f, 1.0f))), 2);
    EXPECT_EQ(PopAll(pick), (std::vector<std::string>{"A", "A", "none"}));
}

TEST_F(PhysicsPickTest, TheAimRayReachesOnlyTheRange) {
    Floating("Far", Vector3(0.0f, 0.0f, 2.5f));
    PhysicsPick pick(Setting());
    // The player stands 12.5 m from the object, so the sphere adds nothing. The ball has a radius
    // of 0.3 and its near side is 2.2 m from the eye, just past the range of 2.
    EXPECT_EQ(pick.DoPick(Vector3(0.0f, 0.0f, -10.0f), AimAt(Vector3(0.0f, 0.0f, 2.5f))), 0);
    EXPECT_EQ(pick.AimObject.Get(), nullptr);
    // Changed on the live picker: the next DoPick must use the new range without the picker being
    // rebuilt.
    pick.Setting.Range = 3.0f;
    EXPECT_EQ(pick.DoPick(Vector3(0.0f, 0.0f, -10.0f), AimAt(Vector3(0.0f, 0.0f, 2.5f))), 1);
}

TEST_F(PhysicsPickTest, EmptyEntriesAreSkippedExceptTheFirst) {
    struct Case {
        const char* name;
        std::vector<const char*> buffer;  // "" is an empty entry
        std::vector<std::string> pops;    // until the count runs out, then one more
    };
    // With the entries empty, A and a count of 2, the first pop gives A from index 1. The next
    // reaches index 0 and returns it although it is empty, so one none appears while the count
    // still runs; the last none is the pop after the end.
    const Case cases[] = {
        {"gaps between objects", {"A", "", "B", ""}, {"B", "A", "none"}},
        {"an empty first entry", {"", "A"}, {"A", "none", "none"}},
        {"nothing but gaps", {"", "", ""}, {"none", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsPick pick(Setting(static_cast<int32_t>(c.buffer.size())));
        for (size_t i = 0; i < c.buffer.size(); ++i) {
            // The index makes the names differ, for example A0 and B2. All objects share one
            // position, which does not matter because no query runs here.
            if (*c.buffer[i] != '\0')
                pick.ObjectArray[i] = Floating(c.buffer[i] + std::to_string(i), Vector3());
        }
        // Stands in for the answer of DoPick; no object is aimed at, so popping begins at the
        // buffer's last entry.
        pick.PickedCount = static_cast<int32_t>(c.buffer.size());
        std::vector<std::string> pops = PopAll(pick);
        for (std::string& name : pops) {
            // Removes a single digit, so a case may have at most ten entries.
            if (name != "none")
                name.pop_back();  // the index that keeps the objects apart
        }
        EXPECT_EQ(pops, c.pops);
        EXPECT_EQ(pick.PickedCount, 0);
    }
}

// The expected count is 2 for an accepted layer, once from the sphere and once from the ray, and 0
// when both must pass the object over.
struct LayerCase {
    const char* name;
    const char* layer;
    int32_t picked;
};

void PrintTo(const LayerCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class PhysicsPickLayerTest : public PhysicsPickTest,
                             public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsPickLayerTest, OnlyTheSettingsLayersCount) {
    const LayerCase& c = GetParam();
    Floating("A", Vector3(1.0f, 0.0f, 0.0f), false, c.layer);
    PhysicsPick pick(Setting());
    EXPECT_EQ(pick.DoPick(Vector3(), AimAt(Vector3(1.0f, 0.0f, 0.0f))), c.picked);
}

INSTANTIATE_TEST_SUITE_P(Layers, PhysicsPickLayerTest,
                         ::testing::Values(LayerCase{"Floating", "Floating", 2},
                                           LayerCase{"Collect", "FloatingCollect", 2},
                                           LayerCase{"Island", "Island", 0},
                                           LayerCase{"Default", "Default", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsPickTest, AFullBufferHoldsWhatFitsAndTheRestWaitsForTheNextTick) {
    for (int i = 0; i < 5; ++i)
        Floating("F" + std::to_string(i), Vector3(0.2f * i, 0.0f, 0.0f));
    // All five balls are within 0.8 m of the player, so it is the buffer of 3 and not the range
    // that limits the count.
    PhysicsPick pick(Setting(3));
    EXPECT_EQ(pick.DoPick(Vector3(), AimAway()), 3);
    EXPECT_EQ(pick.ObjectArray.size(), 3u);
    EXPECT_EQ(PopAll(pick).size(), 4u);  // three objects, then none
}

TEST_F(PhysicsPickTest, ANegativeBufferSizeIsLoggedAndPicksNothing) {
    Floating("A", Vector3(1.0f, 0.0f, 0.0f));
    PhysicsPick pick(Setting(-4));
    // The text is compared too, so the message must keep naming the size that was asked for.
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error, "PhysicsPick: buffer size -4 is taken as 0"));
    EXPECT_EQ(pick.DoPick(Vector3(), AimAway()), 0);
    EXPECT_EQ(pick.Pop(), nullptr);
}

TEST_F(PhysicsPickTest, AnAimedObjectDestroyedBeforeThePopLeavesOnlyTheSphere) {
    FloatingPrefab* aimed = Floating("Aimed", Vector3(0.0f, 0.0f, 1.0f));
    PhysicsPick pick(Setting(1));
    // The buffer of one is full with the aimed object itself; the ray counts it again.
    ASSERT_EQ(pick.DoPick(Vector3(), AimAt(Vector3(0.0f, 0.0f, 1.0f))), 2);
    // Destroyed at once, between the pick and the pop, so both the aimed object and the buffer
    // entry refer to something gone while the count is still 2. A single Pop then uses up both
    // counts.
    tw::Object::DestroyImmediate(aimed->GetGameObject());
    // Count 2 with a buffer of 1: the entry past the buffer reads as empty, the gone
    // object as none; nothing is read out of bounds.
    EXPECT_EQ(PopAll(pick), (std::vector<std::string>{"none", "none"}));
}

}  // namespace
}  // namespace Game::Tidewend
