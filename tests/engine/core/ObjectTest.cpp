/*
 * Checks that a Ref notices the end of its object, whether the object is marked destroyed or
 * deleted, and that two objects get different instance ids.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

class Probe : public Object {
  public:
    // Marks the object destroyed but keeps its memory, so the two stages can be tested apart.
    void Kill() { MarkDestroyed(); }
};

struct IFace {
    virtual ~IFace() = default;
};
class ProbeWithFace : public Object, public IFace {};

TEST(ObjectTest, HandleReadsAbsentAfterDestroyAndAfterDelete) {
    auto p = std::make_unique<Probe>();
    Ref<Probe> r(p.get());
    Ref<Object> base = r;
    EXPECT_TRUE(r);
    EXPECT_TRUE(base == r);
    p->Kill();
    EXPECT_FALSE(r);
    EXPECT_EQ(nullptr, base.Get());
    p.reset();
    EXPECT_FALSE(r);
    EXPECT_TRUE(r == nullptr);
}

TEST(ObjectTest, UnsetHandleAndInterfaceHandle) {
    Ref<Probe> none;
    EXPECT_FALSE(none);
    auto p = std::make_unique<ProbeWithFace>();
    // The handle gets only an interface pointer, whose type does not derive from Object, and must
    // still notice the delete.
    Ref<IFace> face(static_cast<IFace*>(p.get()));
    EXPECT_TRUE(face);
    p.reset();
    EXPECT_FALSE(face);
}

TEST(ObjectTest, InstanceIdsAreUnique) {
    Probe a, b;
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}

}  // namespace
}  // namespace tw
