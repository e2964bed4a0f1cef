/*
 * Checks the physics queries: rays, shape casts, overlaps and checks, with layer masks, triggers
 * and result buffers. Most cases are rows of a table run against one fixed scene, each boiled down
 * to a Found so that different queries can be compared in the same way. The later tests change the
 * scene between queries by moving, reparenting, scaling or disabling objects. They expect the next
 * query to see the change at once, with no frame in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tw::testing {
namespace {

// A layer number, not a mask: queries take 1 << kMonster.
constexpr int kMonster = 11;

// What one query found: hit or count, the distance and the first collider's object.
struct Found {
    // 1 or 0 for a single-hit query, the number of colliders for an overlap.
    int count = 0;
    float distance = 0;
    std::string name = "";
};

Found FromHit(bool hit, const RaycastHit& h) {
    // The collider is read only after a hit, since a miss leaves nothing to name.
    return hit ? Found{1, h.distance, h.collider->GetGameObject()->GetName()} : Found{};
}

// Joins the names with commas in the order the query gave them. The distance stays 0, as an
// overlap has none.
Found FromBuffer(int count, Collider* const* buffer) {
    Found f{count, 0, ""};
    for (int i = 0; i < count; ++i)
        f.name += (i ? "," : "") + buffer[i]->GetGameObject()->GetName();
    return f;
}

// A query to run once the scene stands, and its expected outcome. The lambdas wait until the test
// body calls them, because the table itself is built before any scene exists.
struct QueryCase {
    const char* name;
    std::function<Found()> query;
    Found expected;
};

// The scene: a ground slab with its top at y = 0.5, a trigger ball hanging above its
// middle (y 2..4), and a unit box on the "Monster" layer at x = 5.
class QueryTableTest : public PhysicsTest, public ::testing::WithParamInterface<QueryCase> {
  protected:
    void SetUp() override {
        // The ground spans y = -0.5..0.5, and the monster spans y = 0.5..1.5, so it stands right
        // on it.
        Box("Ground", {0, 0, 0}, {20, 1, 20});
        Sphere("Trigger", {0, 3, 0}, 1, true);
        Box("Monster", {5, 1, 0}, {1, 1, 1}, kMonster);
    }
};

Found Ray(Vector3 origin, Vector3 dir, float distance = Physics::kMaxDistance,
          int mask = Physics::kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore) {
    RaycastHit hit;
    bool got = Physics::Raycast(origin, dir, hit, distance, mask, triggers);
    return FromHit(got, hit);
}

Found Overlap(Vector3 c, float r, int capacity, QueryTriggers triggers = QueryTriggers::Ignore,
              int mask = Physics::kAllLayers) {
    // The array is larger than the capacity the query is told about, and starts as null, so that a
    // write past the stated size shows up below. The capacity must not exceed 8.
    Collider* buffer[8] = {};
    int n = Physics::OverlapSphere(c, r, buffer, capacity, mask, triggers);
    for (int i = capacity; i < 8; ++i)
        EXPECT_EQ(buffer[i], nullptr) << "slot " << i << " is past the buffer's size";
    return FromBuffer(n, buffer);
}

const Vector3 kDown{0, -1, 0};

const QueryCase kCases[] = {
    {"RayHitsTheGround",
     [] {
         // From y = 10 down to the slab's top at 0.5 is 9.5. At z = 3 the ray passes clear of the
         // ball, whose radius is 1.
         return Ray({0, 10, 3}, kDown);
     },
     {1, 9.5f, "Ground"}},
    {"RaySkipsATriggerUnlessAsked",
     [] {
         // This ray goes straight through the ball and still reports the ground behind it.
         return Ray({0, 10, 0}, kDown);
     },
     {1, 9.5f, "Ground"}},
    {"RayAskedForTriggersStopsAtOne",
     [] {
         // The ball's top is at y = 4, so the ray stops after 10 - 4 = 6. A mask of -1 has every
         // layer bit set.
         return Ray({0, 10, 0}, kDown, 100, -1, QueryTriggers::Collide);
     },
     {1, 6.0f, "Trigger"}},
    {"RayLengthIsALimit",
     [] {
         // The ground is 9.5 away, half a metre beyond the limit.
         return Ray({0, 10, 3}, kDown, 9.0f);
     },
     {}},
    {"RayDirectionNeedNotBeUnit",
     [] {
         // The distance comes back in metres, not in multiples of the direction's length.
         return Ray({0, 10, 3}, {0, -7, 0});
     },
     {1, 9.5f, "Ground"}},
    {"ZeroDirectionHitsNothing",
     [] {
         return Ray({0, 10, 3}, {0, 0, 0});
     },
     {}},
    {"MaskWithoutTheLayerMisses",
     [] {
         // Only the ground lies under this point, and the mask leaves it out.
         return Ray({0, 10, 3}, kDown, 100, 1 << kMonster);
     },
     {}},
    {"MaskWithTheLayerHits",
     [] {
         // The monster's top is at y = 1.5, hence 10 - 1.5 = 8.5.
         return Ray({5, 10, 0}, kDown, 100, 1 << kMonster);
     },
     {1, 8.5f, "Monster"}},
    {"SphereCastStopsAtTheSurface",
     [] {
         RaycastHit h;
         // The distance is how far the centre travels: it stops one radius above the ground, at y
         // = 1, after 9 metres.
         return FromHit(Physics::SphereCast({0, 10, 3}, 0.5f, kDown, h), h);
     },
     {1, 9.0f, "Ground"}},
    {"SphereCastZeroDirection",
     [] {
         RaycastHit h;
         return FromHit(Physics::SphereCast({0, 10, 3}, 0.5f, {}, h), h);
     },
     {}},
    {"CapsuleCastUsesItsLowestCap",
     [] {
         RaycastHit h;
         // The cap centres are at y = 11 and 10. The lower one stops at y = 1 after 9 metres,
         // whichever of the two is passed first.
         return FromHit(Physics::CapsuleCast({0, 11, 3}, {0, 10, 3}, 0.5f, kDown, h), h);
     },
     {1, 9.0f, "Ground"}},
    {"BoxCastRotatedReachesFurther",
     [] {
         RaycastHit h;
         // A unit box on its edge reaches sqrt(0.5) below its middle.
         Quaternion edge = Quaternion::Euler(0, 0, 45);
         // Turned by 45 degrees, the lowest edge meets the ground when the middle is 0.707 above
         // it, so the cast travels 9.5 - 0.707 = 8.793 instead of 9.
         return FromHit(Physics::BoxCast({0, 10, 3}, {0.5f, 0.5f, 0.5f}, kDown, h, edge), h);
     },
     {1, 9.5f - 0.70710678f, "Ground"}},
    {"BoxCastSkipsTriggersUnlessAsked",
     [] {
         RaycastHit h;
         // With triggers asked for, the box's underside starts at y = 9.5 and meets the ball's top
         // at 4 after 5.5.
         return FromHit(Physics::BoxCast({0, 10, 0}, {0.5f, 0.5f, 0.5f}, kDown, h,
                                         Quaternion::Identity(), 100, -1, QueryTriggers::Collide),
                        h);
     },
     {1, 5.5f, "Trigger"}},
    {"OverlapSphereSkipsTriggers",
     [] {
         // The sphere spans y = 0.3..2.7, so it reaches both the ground's top at 0.5 and the
         // ball's bottom at 2. Only the trigger setting keeps the ball out.
         return Overlap({0, 1.5f, 0}, 1.2f, 8);
     },
     {1, 0, "Ground"}},
    {"OverlapSphereWithTriggers",
     [] {
         // The name is left empty because names are compared for single finds only, which leaves
         // the order of the two open.
         return Overlap({0, 1.5f, 0}, 1.2f, 8, QueryTriggers::Collide);
     },
     {2, 0, ""}},
    {"OverlapSphereFullBufferStops",
     [] {
         // Ground, ball and monster are all within 4 m, but there is room for one. Which one it is
         // stays open, and Overlap checks that the other slots were not written.
         return Overlap({2.5f, 2, 0}, 4, 1, QueryTriggers::Collide);
     },
     {1, 0, ""}},
    {"OverlapSphereMasked",
     [] {
         // The same sphere with room for all three, so the mask alone narrows it to the monster.
         return Overlap({2.5f, 2, 0}, 4, 8, QueryTriggers::Collide, 1 << kMonster);
     },
     {1, 0, "Monster"}},
    {"OverlapSphereNoBuffer",
     [] {
         // A capacity of zero is a valid request that finds nothing, even though the ground is in
         // reach.
         return Overlap({0, 0, 0}, 4, 0);
     },
     {}},
    {"OverlapBoxAlongTheMonster",
     [] {
         Collider* buffer[4] = {};
         // The box is long in z, spanning z = -4.5..0.5 and y = 1.3..1.7. It reaches into the
         // monster and stays above the ground.
         int n = Physics::OverlapBox({5, 1.5f, -2}, {0.2f, 0.2f, 2.5f}, buffer, 4);
         return FromBuffer(n, buffer);
     },
     {1, 0, "Monster"}},
    {"OverlapBoxTurnedAwayFromTheMonster",
     [] {
         Collider* buffer[4] = {};
         // A quarter turn about y lays the same box along x. It now covers z = -2.2..-1.8 and
         // misses the monster, which begins at z = -0.5.
         int n = Physics::OverlapBox({5, 1.5f, -2}, {0.2f, 0.2f, 2.5f}, buffer, 4,
                                     Quaternion::Euler(0, 90, 0));
         return FromBuffer(n, buffer);
     },
     {}},
    {"CheckSphereInAir",
     [] {
         // The lowest point is at y = 2, above the ground, and z = 4..6 is well away from the
         // ball.
         return Found{Physics::CheckSphere({0, 3, 5}, 1) ? 1 : 0};
     },
     {}},
    {"CheckSphereTouchingGround",
     [] {
         // The sphere reaches down to y = 0.4, just below the ground's top at 0.5.
         return Found{Physics::CheckSphere({0, 1, 5}, 0.6f) ? 1 : 0};
     },
     {1}},
    {"CheckSphereInsideTriggerOnlyWhenAsked",
     [] {
         // Two answers in one number: the units digit is the check without triggers, the tens
         // digit the one with them. 10 means only the second found something; 11 would mean that
         // the ball was not skipped.
         return Found{(Physics::CheckSphere({0, 3, 0}, 0.1f) ? 1 : 0) +
                      (Physics::CheckSphere({0, 3, 0}, 0.1f, -1, QueryTriggers::Collide) ? 10 : 0)};
     },
     {10}},
};

TEST_P(QueryTableTest, FindsWhatTheCaseExpects) {
    const QueryCase& c = GetParam();
    Found got = c.query();
    EXPECT_EQ(got.count, c.expected.count);
    // Distance and name make sense only for a single find. A wrong count has already been reported
    // by the line above.
    if (c.expected.count == 1 && got.count == 1) {
        EXPECT_NEAR(got.distance, c.expected.distance, 0.05f);
        // An empty expected name means that the case does not care which collider was found.
        if (!c.expected.name.empty()) {
            EXPECT_EQ(got.name, c.expected.name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Queries, QueryTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastAllListsEachColliderNearestFirst) {
    Box("Low", {0, 0, 0}, {4, 1, 4});
    Box("High", {0, 3, 0}, {4, 1, 4});
    Sphere("Ghost", {0, 6, 0}, 0.5f, true);
    // Default trigger handling leaves out "Ghost", although it is the first thing on the ray's
    // way.
    auto hits = Physics::RaycastAll({0, 10, 0}, {0, -1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetGameObject()->GetName(), "High");
    // The top of "High" is at y = 3.5, so it comes first at 6.5, ahead of "Low" at 9.5.
    EXPECT_NEAR(hits[0].distance, 6.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider->GetGameObject()->GetName(), "Low");
    EXPECT_EQ(Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 100, -1, QueryTriggers::Collide).size(),
              3u);
}

// Moves the deck's parent during Update and asks at once where the deck is.
class DeckProbe : public Behaviour {
  public:
    // Must be set before the next frame, since Update uses it without a check.
    Transform* ship = nullptr;
    // Both flags start at the opposite of what the test expects, so an Update that never ran would
    // fail it.
    bool hitAtNewPlace = false;
    bool hitAtOldPlace = true;

  protected:
    void Update() override {
        ship->SetPosition({50, 0, 0});
        hitAtNewPlace = Physics::Raycast({50, 5, 0}, {0, -1, 0}, 10);
        hitAtOldPlace = Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10);
    }
};

TEST_F(PhysicsTest, AColliderMovedInAnUpdateIsSeenByAQueryThatFrame) {
    GameObject* ship = GameObject::Create("Ship");
    BoxCollider* deck = Make<BoxCollider>("Deck", {0, 0, 0}, ship->GetTransform());
    deck->SetSize({9, 0.2f, 9});
    // The first query finds the deck at its old place, so the later miss there has to come from
    // the move.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
    app.Frame();  // the deck's first step, before the move

    auto* probe = GameObject::Create("Probe")->AddComponent<DeckProbe>();
    probe->ship = ship->GetTransform();
    app.Frame();
    EXPECT_TRUE(probe->hitAtNewPlace);
    EXPECT_FALSE(probe->hitAtOldPlace);
}

// Grand / Parent / Box with the box at (5, 0, 0), and another root at (-10, 0, 0). Each
// edit takes the box elsewhere between two queries, nothing else moving.
struct Move {
    const char* name;
    // Gets all four transforms, so that a case can change whichever one it is about.
    std::function<void(Transform* grand, Transform* parent, Transform* box, Transform* other)> edit;
    // Where the box should be in the world after the edit.
    Vector3 to;
};

// The box keeps its local (5, 0, 0) unless its own position is set. Under a parent at -10 it lands
// at -5, whether the parent moved there or the box was handed to "Other", as SetParent with false
// keeps the local position.
const Move kMoves[] = {
    {"ItsOwnPosition",
     [](Transform*, Transform*, Transform* box, Transform*) {
         box->SetPosition({-5, 0, 0});
     },
     {-5, 0, 0}},
    {"ItsParentsPosition",
     [](Transform*, Transform* parent, Transform*, Transform*) {
         parent->SetLocalPosition({-10, 0, 0});
     },
     {-5, 0, 0}},
    {"ItsGrandparentsTurn",
     [](Transform* grand, Transform*, Transform*, Transform*) {
         // Half a turn about y at the origin takes (5, 0, 0) to (-5, 0, 0).
         grand->SetRotation(Quaternion::Euler(0, 180, 0));
     },
     {-5, 0, 0}},
    {"ItsGrandparentsScale",
     [](Transform* grand, Transform*, Transform*, Transform*) {
         // Doubling the scale doubles the offset too, from 5 to 10. The box doubles in size as
         // well, but is still clear of the old place.
         grand->SetLocalScale({2, 2, 2});
     },
     {10, 0, 0}},
    {"AnotherParent",
     [](Transform*, Transform*, Transform* box, Transform* other) { box->SetParent(other, false); },
     {-5, 0, 0}},
    {"ReadAgainBeforeTheQuery",
     [](Transform*, Transform*, Transform* box, Transform*) {
         // Reading the transform back between the edit and the query must not make the query miss
         // the move.
         box->SetPosition({-5, 0, 0});
         (void)box->GetPosition();
         (void)box->LocalToWorldMatrix();
     },
     {-5, 0, 0}},
};

class MovedBetweenQueriesTest : public PhysicsTest, public ::testing::WithParamInterface<Move> {};

TEST_P(MovedBetweenQueriesTest, TheSecondQuerySeesTheBoxWhereItIsNow) {
    Transform* grand = GameObject::Create("Grand")->GetTransform();
    Transform* parent = GameObject::Create("Parent", grand)->GetTransform();
    BoxCollider* box = Make<BoxCollider>("Box", {5, 0, 0}, parent);
    Transform* other = GameObject::Create("Other")->GetTransform();
    other->SetPosition({-10, 0, 0});
    // Needed before the edit: it makes the physics side take in the old place, which the second
    // query must not reuse.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}));
    GetParam().edit(grand, parent, box->GetTransform(), other);
    Vector3 to = GetParam().to;
    // Both places are tried, since a box found at the new one could still have been left behind at
    // the old.
    EXPECT_FALSE(Physics::Raycast({5, 10, 0}, {0, -1, 0}));
    EXPECT_TRUE(Physics::Raycast(to + Vector3(0, 10, 0), {0, -1, 0}));
}

INSTANTIATE_TEST_SUITE_P(Queries, MovedBetweenQueriesTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, InactiveAndDisabledCollidersAreNotHit) {
    BoxCollider* a = Box("A", {0, 0, 0}, {2, 1, 2});
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    a->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    // Enabled again first, so that the next miss is down to the inactive object alone.
    a->SetEnabled(true);
    a->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    a->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsTest, AScaledParentScalesTheShape) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    SphereCollider* s = Make<SphereCollider>("Ball", {0, 0, 0}, parent->GetTransform());
    s->SetRadius(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // A radius of 1 under a scale of 2 puts the top at y = 2, hence 10 - 2 = 8. Back at scale 1
    // the distance is 9.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    parent->GetTransform()->SetLocalScale({1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

TEST_F(PhysicsTest, ABadBufferIsRefusedWithOneLine) {
    Box("A", {0, 0, 0}, {2, 1, 2});
    // The sphere overlaps "A", so the 0 comes from the refusal and not from an empty scene.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3, nullptr, 4), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "OverlapSphere: the result buffer is missing or has a negative size"));
}

}  // namespace
}  // namespace tw::testing
