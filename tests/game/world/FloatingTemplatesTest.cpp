/*
 * Takes every floating template from the pool and checks that it has enough to be seen and can be
 * found by the pick-up query. Each kind is placed, its renderers counted, and then picked from
 * beside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ray.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/PhysicsPick.h"
#include "game/data/PhysicsPickSetting.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/FloatingTemplates.h"
#include "tests/game/world/ChunkTestSupport.h"

namespace Game::Tidewend {
namespace {

class FloatingTemplatesTest : public Testing::ChunkTest {};

TEST_F(FloatingTemplatesTest, EveryFloatingKindIsVisibleAndFoundByThePickUp) {
    PhysicsPickSetting pickSetting;
    pickSetting.Layers = {"Floating", "FloatingCollect"};
    pickSetting.Range = 2.0f;
    pickSetting.BufferSize = 10;
    PhysicsPick pick(pickSetting);
    float x = 0.0f;
    for (const char* name : kFloatingTemplateNames) {
        auto* floating = map->TAlloc<FloatingPrefab>(name);
        ASSERT_NE(floating, nullptr) << name;
        floating->GetTransform()->SetPosition(tw::Vector3(x, 0.0f, 0.0f));
        // Counts renderers on direct children only; one on the root or deeper down does not count.
        int renderers = 0;
        tw::Transform* body = floating->GetTransform();
        for (int i = 0; i < body->ChildCount(); ++i)
            renderers +=
                body->GetChild(i)->GetGameObject()->GetComponent<tw::MeshRenderer>() ? 1 : 0;
        EXPECT_GE(renderers, 2) << name;
        // Standing 1.5 m beside it, looking away: found by the overlap alone.
        ASSERT_EQ(pick.DoPick(tw::Vector3(x + 1.5f, 0.0f, 0.0f),
                              tw::Ray(tw::Vector3(x + 1.5f, 0.0f, 0.0f), tw::Vector3(0, -1, 0))),
                  1)
            << name;
        // The cast gives the interface pointer of the same object, which is what the query hands
        // back.
        EXPECT_EQ(pick.Pop(), static_cast<IPickableObject*>(floating)) << name;
        // With a range of 2, kinds 50 apart cannot reach into each other's query, so exactly one
        // hit is expected each time.
        x += 50.0f;
    }
}

}  // namespace
}  // namespace Game::Tidewend
