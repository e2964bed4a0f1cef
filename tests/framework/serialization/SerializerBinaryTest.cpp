/*
 * Pins down the exact bytes of the value writers and of the self-serialising path, then reads them
 * back. Values go through a BinaryWriter, are compared as hex text or against a second writer
 * filled by hand, and return through a BinaryReader over the same bytes. The later tests cover
 * input that must be refused: class names that do not fit the declared base, and nesting beyond 64
 * levels. Every test relies on the fixture having registered the test classes, because dynamic
 * records are resolved by name.
 */
#include "framework/serialization/SerializerBinary.h"

#include <gtest/gtest.h>

#include "BytesSupport.h"
#include "SerializationTestTypes.h"
#include "framework/serialization/SerializerBinaryDeserialize.h"
#include "framework/serialization/SerializerBinaryException.h"
#include "framework/serialization/SerializerBinarySerialize.h"
#include "framework/serialization/SerializerBinaryTypes.h"
#include "framework/serialization/ValueTypeDeserialize.h"
#include "framework/serialization/ValueTypeSerialize.h"

namespace SerializationTests {
namespace {

using namespace Skerrow;

// Registers the test classes before each test, so no test depends on another having run first.
class SerializerBinaryTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterTestTypes(); }
};

// One value per overload, written back to back and then read in the same order. Negative numbers
// and 0xFE would expose a wrong sign or width.
TEST_F(SerializerBinaryTest, ValueWritersGiveEachKindsEncoding) {
    BinaryWriter w;
    ValueTypeSerialize::Serialize(w, u'\u00E9');
    ValueTypeSerialize::Serialize(w, uint8_t{0xFE});
    ValueTypeSerialize::Serialize(w, int8_t{-1});
    ValueTypeSerialize::Serialize(w, true);
    ValueTypeSerialize::Serialize(w, int16_t{-2});
    ValueTypeSerialize::Serialize(w, uint16_t{3});
    ValueTypeSerialize::Serialize(w, int32_t{-4});
    ValueTypeSerialize::Serialize(w, uint32_t{5});
    ValueTypeSerialize::Serialize(w, int64_t{-6});
    ValueTypeSerialize::Serialize(w, uint64_t{7});
    ValueTypeSerialize::Serialize(w, 1.0f);
    ValueTypeSerialize::Serialize(w, 2.0);
    ValueTypeSerialize::Serialize(w, tw::Decimal{1, 0, 0, 0});
    ValueTypeSerialize::Serialize(w, "ab");
    ValueTypeSerialize::Serialize(w, std::string());
    // Numbers are little-endian: int16_t -2 is FE FF and int32_t -4 is FC FF FF FF. The char16_t
    // is written as UTF-8, so U+00E9 becomes C3 A9. The decimal takes sixteen bytes. The text "ab"
    // is a flag 01, a length 02 and then 61 62, while the empty text is a single 00.
    EXPECT_EQ(Hex(w.Bytes()),
              "C3 A9 FE FF 01 FE FF 03 00 FC FF FF FF 05 00 00 00 FA FF FF FF FF FF FF FF 07 00 00 "
              "00 00 00 00 00 00 00 80 3F 00 00 00 00 00 00 00 40 01 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 01 02 61 62 00");

    BinaryReader r(w.Bytes());
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, char16_t{}), u'\u00E9');
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, uint8_t{}), 0xFE);
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, int8_t{}), -1);
    EXPECT_TRUE(ValueTypeDeserialize::Deserialize(r, false));
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, int16_t{}), -2);
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, uint16_t{}), 3);
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, int32_t{}), -4);
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, uint32_t{}), 5u);
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, int64_t{}), -6);
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, uint64_t{}), 7u);
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, 0.0f), 1.0f);
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, 0.0), 2.0);
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, tw::Decimal{}), (tw::Decimal{1, 0, 0, 0}));
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, std::string()), "ab");
    // The "x" passed in must not come back: the argument gives the type, the result comes from the
    // stream.
    EXPECT_EQ(ValueTypeDeserialize::Deserialize(r, std::string("x")), "");
    // Nothing left over means each reader consumed exactly what its writer produced.
    EXPECT_EQ(r.Remaining(), 0u);
}

// The self-serialising path flags presence (1) where the reflection path flags absence.
TEST_F(SerializerBinaryTest, ThePresentFlagHasTheOppositeSense) {
    BinaryWriter w;
    SerializerBinarySerialize::Serialize(w, std::shared_ptr<Tree>());
    EXPECT_EQ(Hex(w.Bytes()), "00");
    auto t = std::make_shared<Tree>();
    t->Id = 2;
    // Without this the second comparison would still begin with the 00 of the null pointer.
    w.Clear();
    SerializerBinarySerialize::Serialize(w, t);
    // 01 says an object follows, 02 00 00 00 is its Id, and the final 00 says it has no child.
    EXPECT_EQ(Hex(w.Bytes()), "01 02 00 00 00 00");
    BinaryReader r(w.Bytes());
    auto back = SerializerBinaryDeserialize::Deserialize(r, std::shared_ptr<Tree>());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id, 2);
    EXPECT_FALSE(back->Child);
}

// The expected bytes are built by hand with the basic writers: flag, class name and Id for the
// root, then the same for the branch. The false after the 2 is the branch's own missing child, and
// its label comes last because Branch writes its Tree part first.
TEST_F(SerializerBinaryTest, DynamicValuesNameTheirFullClassAsAFlaggedText) {
    auto root = std::make_shared<Tree>();
    root->Id = 1;
    auto branch = std::make_shared<Branch>();
    branch->Id = 2;
    branch->Label = "x";
    root->Child = branch;
    BinaryWriter w;
    SerializerBinarySerialize::SerializeDynamic(w, root);
    BinaryWriter expected;
    expected.WriteBool(true);
    expected.WriteText("Tests.Tree");
    expected.WriteInt32(1);
    expected.WriteBool(true);
    expected.WriteText("Tests.Branch");
    expected.WriteInt32(2);
    expected.WriteBool(false);
    expected.WriteText("x");
    EXPECT_EQ(Hex(w.Bytes()), Hex(expected.Bytes()));

    BinaryReader r(w.Bytes());
    auto back = SerializerBinaryDeserialize::DeserializeDynamic(r, std::shared_ptr<Tree>());
    ASSERT_TRUE(back);
    // The declared pointer type is Tree on both levels, so a Branch here proves that the name in
    // the data chose the class.
    auto child = std::dynamic_pointer_cast<Branch>(back->Child);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->Label, "x");
}

// Leaf is registered but is no Tree, and "Tests.Nothing" is not among the registered test classes.
// The Id and the closing flag that follow are a complete Tree body, so the throw is due to the
// name and not to the data running out.
TEST_F(SerializerBinaryTest, DynamicNamesOutsideTheDeclaredBaseFailTheRead) {
    for (const char* name : {"Tests.Leaf", "Tests.Nothing", "Skerrow.SerializerBinaryTypes"}) {
        BinaryWriter w;
        w.WriteBool(true);
        w.WriteText(name);
        w.WriteInt32(0);
        w.WriteBool(false);
        BinaryReader r(w.Bytes());
        EXPECT_THROW(SerializerBinaryDeserialize::DeserializeDynamic(r, std::shared_ptr<Tree>()),
                     SerializerBinaryException)
            << name;
    }
}

TEST_F(SerializerBinaryTest, SelfNestingDeeperThan64FailsTheRead) {
    // Builds a chain of the given number of trees, each opening inside the previous one. Since
    // Child is the last thing a Tree writes, no closing bytes are needed per level, and one false
    // ends the innermost tree.
    auto nested = [](int levels) {
        BinaryWriter w;
        for (int i = 0; i < levels; ++i) {
            w.WriteBool(true);
            w.WriteText("Tests.Tree");
            w.WriteInt32(i);
        }
        w.WriteBool(false);
        return w.Take();
    };
    // 64 is the deepest chain accepted and 65 the first refused, so the pair fixes the limit from
    // both sides.
    std::vector<uint8_t> fine = nested(64);
    BinaryReader r(fine);
    EXPECT_TRUE(SerializerBinaryDeserialize::DeserializeDynamic(r, std::shared_ptr<Tree>()));
    std::vector<uint8_t> deep = nested(65);
    BinaryReader dr(deep);
    EXPECT_THROW(SerializerBinaryDeserialize::DeserializeDynamic(dr, std::shared_ptr<Tree>()),
                 SerializerBinaryException);
    // The count unwinds with the error: a later read starts from zero.
    BinaryReader again(fine);
    EXPECT_TRUE(SerializerBinaryDeserialize::DeserializeDynamic(again, std::shared_ptr<Tree>()));
}

// Tree and Branch derive from SerializerBinary, Branch indirectly through Tree. Leaf is reflected
// but does not, so it must be absent.
TEST_F(SerializerBinaryTest, TheTypeListHoldsTheSelfSerialisingClasses) {
    const auto& types = SerializerBinaryTypes::Types();
    auto has = [&](const char* name) {
        for (const tw::TypeInfo* t : types) {
            if (t->FullName() == name)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has("Tests.Tree"));
    EXPECT_TRUE(has("Tests.Branch"));
    EXPECT_FALSE(has("Tests.Leaf"));
}

}  // namespace
}  // namespace SerializationTests
