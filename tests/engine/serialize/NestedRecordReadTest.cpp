/*
 * Reads partial JSON over records that already hold values, and checks what is changed, kept or
 * replaced. Nested records are updated in place, so members absent from the text keep their values
 * and pointers keep their objects. A new object is built when the text names another class, and
 * null clears the pointer. The whole text is checked against the classes of the held objects
 * before anything is written, so a failed read leaves the record as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ClassBuilder.h"
#include "engine/serialize/FieldJson.h"

namespace tw::testing {
namespace {

struct Stats {
    int A = 0;
    int B = 0;
};

// Base of two subclasses that add differently typed members, so a text can be right for one held
// object and wrong for the other.
struct Part : Reflected {
    int A = 0;
    int B = 0;
};
struct BigPart : Part {
    int C = 0;
};
struct OtherPart : Part {
    std::string D = "d";
};

// A record whose class default already holds an object of a subclass.
struct Slot {
    // Declared as Part but created as BigPart, so a C in the text is understood only if the reader
    // goes by the object's real class.
    std::shared_ptr<Part> Held = std::make_shared<BigPart>();
};

struct Sheet {
    Stats S;
    std::shared_ptr<Stats> Shared;
    std::shared_ptr<Part> Held;
    std::vector<Slot> Slots;
};

class NestedRecordReadTest : public ::testing::Test {
  protected:
    // Runs before each test in the fixture, so the same class names are registered repeatedly.
    // Base classes are registered ahead of the classes that name them.
    void SetUp() override {
        Class<Stats>("Test.Nest.Stats").Field("A", &Stats::A).Field("B", &Stats::B);
        Class<Part>("Test.Nest.Part").Base<Reflected>().Field("A", &Part::A).Field("B", &Part::B);
        Class<BigPart>("Test.Nest.BigPart").Base<Part>().Field("C", &BigPart::C);
        Class<OtherPart>("Test.Nest.OtherPart").Base<Part>().Field("D", &OtherPart::D);
        // Marked polymorphic because the object may be of a subclass, which the text can name with
        // $type.
        Class<Slot>("Test.Nest.Slot").Field("Held", &Slot::Held, kPublic | kPolymorphic);
        Class<Sheet>("Test.Nest.Sheet")
            .Field("S", &Sheet::S)
            .Field("Shared", &Sheet::Shared)
            .Field("Held", &Sheet::Held, kPublic | kPolymorphic)
            .Field("Slots", &Sheet::Slots);
    }

    // The asset values a save is read over.
    static Sheet Asset() {
        Sheet s;
        // The values 5, 7 and 9 differ from the class default of 0, so a member that was kept can
        // be told from one that was reset.
        s.S = {5, 7};
        s.Shared = std::make_shared<Stats>(Stats{5, 7});
        auto big = std::make_shared<BigPart>();
        big->A = 5;
        big->B = 7;
        big->C = 9;
        s.Held = big;
        return s;
    }
};

TEST_F(NestedRecordReadTest, RecordHeldByValueIsReadMemberByMember) {
    Sheet s = Asset();
    ASSERT_TRUE(FromJson(s, R"({"S":{"A":1}})"));
    EXPECT_EQ(1, s.S.A);
    EXPECT_EQ(7, s.S.B);
}

TEST_F(NestedRecordReadTest, RecordHeldThroughASharedPointerIsReadInPlace) {
    Sheet s = Asset();
    // Only the address is kept, to prove that the object was filled in and not replaced by an
    // equal one.
    const Stats* before = s.Shared.get();
    ASSERT_TRUE(FromJson(s, R"({"Shared":{"A":1}})"));
    EXPECT_EQ(before, s.Shared.get());
    EXPECT_EQ(1, s.Shared->A);
    EXPECT_EQ(7, s.Shared->B);
}

TEST_F(NestedRecordReadTest, HeldObjectIsReadInPlaceWithoutOrWithItsOwnClassName) {
    const char* texts[] = {
        R"({"Held":{"A":1}})",
        R"({"Held":{"$type":"Test.Nest.BigPart","A":1}})",
    };
    for (const char* t : texts) {
        Sheet s = Asset();
        const Part* before = s.Held.get();
        ReadResult r = FromJson(s, t);
        ASSERT_TRUE(r.ok) << t << ": " << r.error;
        EXPECT_EQ(before, s.Held.get()) << t;
        auto* big = dynamic_cast<BigPart*>(s.Held.get());
        ASSERT_NE(nullptr, big) << t;
        EXPECT_EQ(1, big->A) << t;
        EXPECT_EQ(7, big->B) << t;
        EXPECT_EQ(9, big->C) << t;
    }
}

TEST_F(NestedRecordReadTest, AnotherClassBuildsANewObjectAndNullGivesAbsent) {
    Sheet s = Asset();
    // A shared pointer this time: it keeps the replaced object alive, so the test can see that A
    // was not written into it before the switch.
    std::shared_ptr<Part> before = s.Held;
    ASSERT_TRUE(FromJson(s, R"({"Held":{"$type":"Test.Nest.OtherPart","A":1}})"));
    auto* other = dynamic_cast<OtherPart*>(s.Held.get());
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(1, other->A);
    // B comes from the new object's class default; the old object's 7 is not carried over.
    EXPECT_EQ(0, other->B);
    EXPECT_EQ("d", other->D);
    EXPECT_EQ(5, before->A);

    ASSERT_TRUE(FromJson(s, R"({"Held":null,"Shared":null})"));
    EXPECT_EQ(nullptr, s.Held);
    EXPECT_EQ(nullptr, s.Shared);
}

TEST_F(NestedRecordReadTest, TheHeldObjectsClassDecidesWhatIsChecked) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // Each would change S first if the check did not see the whole text.
    const Case cases[] = {
        {R"({"S":{"A":1},"Held":{"C":"nine"}})", "expected an integer at Held.C"},
        {R"({"S":{"A":1},"Held":{"$type":"Test.Nest.BigPart","C":"nine"}})",
         "expected an integer at Held.C"},
        {R"({"S":{"A":1},"Held":{"$type":"Test.Nest.OtherPart","D":4}})",
         "expected a text at Held.D"},
        {R"({"S":{"A":1},"Shared":{"B":[]}})", "expected an integer at Shared.B"},
    };
    // In the first case C is not a member of the declared Part, so the error at Held.C shows that
    // the check looked at the held BigPart. S.A still being 5 shows that the valid part in front
    // was not applied.
    for (const Case& c : cases) {
        Sheet s = Asset();
        ReadResult r = FromJson(s, c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(std::string::npos, r.error.find(c.errorPart)) << r.error;
        EXPECT_EQ(5, s.S.A) << c.text;
        EXPECT_EQ(9, dynamic_cast<BigPart&>(*s.Held).C) << c.text;
    }
}

TEST_F(NestedRecordReadTest, NewListItemsAreReadOverTheirClassDefaults) {
    Sheet s = Asset();
    // The list starts empty, so both items are new. The second is an empty object in the text and
    // still has to hold a BigPart from its class default.
    ASSERT_TRUE(FromJson(s, R"({"Slots":[{"Held":{"C":4}},{}]})"));
    ASSERT_EQ(2u, s.Slots.size());
    for (const Slot& slot : s.Slots)
        ASSERT_NE(nullptr, dynamic_cast<BigPart*>(slot.Held.get()));
    EXPECT_EQ(4, dynamic_cast<BigPart&>(*s.Slots[0].Held).C);

    // A failing read may not resize the list either: the text has one item, yet two remain. The
    // error path gives the item index, then the member names.
    ReadResult r = FromJson(s, R"({"S":{"A":1},"Slots":[{"Held":{"C":"four"}}]})");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(std::string::npos, r.error.find("expected an integer at Slots[0].Held.C")) << r.error;
    EXPECT_EQ(5, s.S.A);
    EXPECT_EQ(2u, s.Slots.size());
}

}  // namespace
}  // namespace tw::testing
