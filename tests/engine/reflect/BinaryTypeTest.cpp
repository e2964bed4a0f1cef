/*
 * Checks the descriptions BinaryTypeOf gives for C++ types, the raw memory access that registered
 * members carry, and the Dictionary container by itself. Tests that need the registered enums or
 * Holder's members call RegisterHolder first, so they do not depend on the order in which tests
 * run. Descriptions are compared by pointer, which holds only if a type has a single description
 * however it is reached.
 */
#include "engine/reflect/BinaryType.h"

#include <gtest/gtest.h>

#include "engine/reflect/ClassBuilder.h"

namespace tw {
namespace {

// The underlying types are spelled out and differ in both width and sign, so a description that
// assumed a plain int enum would fail.
enum class Tiny : uint8_t { A };
enum class Signed16 : int16_t { A };

struct Holder : Reflected {
    int32_t Count = 1;
    std::vector<int16_t> List;
    Array<int16_t> Fixed;
    Dictionary<std::string, double> Map;
    Decimal Money;
    // Lives outside any Holder, so it is registered with a plain address instead of a member
    // pointer.
    static inline int64_t Shared = 0;
    // Not registered as a field; it is reached only through the "Value" property.
    int32_t Stored = 0;
};

void RegisterHolder() {
    Enum<Tiny>("BinaryTypeTest.Tiny").Value("A", Tiny::A);
    Enum<Signed16>("BinaryTypeTest.Signed16").Value("A", Signed16::A);
    // Registration receives this address, so the constant must be static to outlive the call. The
    // const_cast only fits the parameter type: writing through it would be undefined, and the
    // member is flagged read-only.
    static const int32_t constant = 3;
    // The closing MemberAttr applies to the member added just before it, "Value", which is where a
    // test looks for the attribute.
    Class<Holder>("BinaryTypeTest.Holder")
        .Ctor<>()
        .Field("Count", &Holder::Count)
        .Field("List", &Holder::List)
        .Field("Fixed", &Holder::Fixed)
        .Field("Map", &Holder::Map)
        .Field("Money", &Holder::Money)
        .StaticField("Shared", &Holder::Shared)
        .StaticField("Constant", const_cast<int32_t*>(&constant), kConstant | kReadOnly)
        .Property<int32_t>(
            "Value", [](const Holder& h) { return h.Stored; },
            [](Holder& h, const int32_t& v) { h.Stored = v; })
        .MemberAttr(std::make_shared<Attribute>());
}

TEST(BinaryTypeTest, IntegersKeepTheirWidthAndSign) {
    // Size alone does not tell types apart: char16_t and uint16_t both take 2 bytes but must
    // report different kinds.
    struct Case {
        const BinaryType* type;
        BinaryKind kind;
        size_t size;
    } cases[] = {
        {BinaryTypeOf<int8_t>(), BinaryKind::Int8, 1},
        {BinaryTypeOf<uint8_t>(), BinaryKind::UInt8, 1},
        {BinaryTypeOf<int16_t>(), BinaryKind::Int16, 2},
        {BinaryTypeOf<uint16_t>(), BinaryKind::UInt16, 2},
        {BinaryTypeOf<char16_t>(), BinaryKind::Char, 2},
        {BinaryTypeOf<int32_t>(), BinaryKind::Int32, 4},
        {BinaryTypeOf<uint32_t>(), BinaryKind::UInt32, 4},
        {BinaryTypeOf<int64_t>(), BinaryKind::Int64, 8},
        {BinaryTypeOf<uint64_t>(), BinaryKind::UInt64, 8},
        {BinaryTypeOf<double>(), BinaryKind::Double, 8},
        {BinaryTypeOf<Decimal>(), BinaryKind::Decimal, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type->Kind, c.kind) << c.type->Name;
        EXPECT_EQ(c.type->Size, c.size) << c.type->Name;
    }
}

TEST(BinaryTypeTest, EnumerationsKnowTheirUnderlyingWidth) {
    RegisterHolder();
    EXPECT_EQ(BinaryTypeOf<Tiny>()->Width, 1);
    EXPECT_FALSE(BinaryTypeOf<Tiny>()->Signed);
    EXPECT_EQ(BinaryTypeOf<Signed16>()->Width, 2);
    EXPECT_TRUE(BinaryTypeOf<Signed16>()->Signed);
    EXPECT_EQ(TypeOf<Tiny>()->EnumWidth(), 1);
    EXPECT_TRUE(TypeOf<Signed16>()->EnumSigned());
    // The link runs back as well: the binary description leads to the same TypeInfo that TypeOf
    // gives.
    EXPECT_EQ(BinaryTypeOf<Tiny>()->Class(), TypeOf<Tiny>());
}

TEST(BinaryTypeTest, ArraysListsAndDictionariesAreTold) {
    EXPECT_EQ(BinaryTypeOf<std::vector<int16_t>>()->Kind, BinaryKind::List);
    EXPECT_EQ(BinaryTypeOf<Array<int16_t>>()->Kind, BinaryKind::Array);
    const BinaryType* map = BinaryTypeOf<Dictionary<std::string, double>>();
    EXPECT_EQ(map->Kind, BinaryKind::Dictionary);
    // For a dictionary, Element describes the key and Mapped the value.
    EXPECT_EQ(map->Element, BinaryTypeOf<std::string>());
    EXPECT_EQ(map->Mapped, BinaryTypeOf<double>());
    EXPECT_EQ(BinaryTypeOf<std::shared_ptr<Holder>>()->Kind, BinaryKind::Object);
    EXPECT_EQ(BinaryTypeOf<std::optional<std::string>>()->Kind, BinaryKind::Optional);
}

TEST(BinaryTypeTest, MembersCarryBinaryAccessBesideTheirJson) {
    RegisterHolder();
    const TypeInfo* t = TypeOf<Holder>();
    Holder h;
    h.Count = 7;
    const MemberInfo* count = t->FindMember("Count");
    ASSERT_TRUE(count && count->Address);
    // The accessor gives a pointer into the object itself, not to a copy.
    EXPECT_EQ(count->Address(&h), &h.Count);
    EXPECT_EQ(count->Get(&h).AsInt(), 7);  // the dynamic value is unchanged

    const MemberInfo* value = t->FindMember("Value");
    ASSERT_TRUE(value && value->BinGet && value->BinSet);
    EXPECT_EQ(value->Kind, MemberKind::Property);
    int32_t v = 41;
    // Both accessors take untyped pointers, so the variable passed must have exactly the
    // property's type, here int32_t. 41 goes through the setter into h.Stored and comes back
    // through the getter; out starts at 0, so a getter that writes nothing is noticed.
    value->BinSet(&h, &v);
    int32_t out = 0;
    value->BinGet(&h, &out);
    EXPECT_EQ(out, 41);
    EXPECT_EQ(value->Attributes.size(), 1u);

    const MemberInfo* shared = t->FindMember("Shared");
    ASSERT_TRUE(shared && shared->IsStatic);
    // A static member needs no object, so null is passed for it.
    EXPECT_EQ(shared->Address(nullptr), &Holder::Shared);
    EXPECT_TRUE(t->FindMember("Constant")->IsConstant);
    EXPECT_FALSE(shared->IsConstant);
    EXPECT_EQ(t->FindMember("Money")->Binary, BinaryTypeOf<Decimal>());
}

TEST(BinaryTypeTest, ObjectsAreMadeSharedInOneStep) {
    RegisterHolder();
    std::shared_ptr<Reflected> made = TypeOf<Holder>()->NewShared();
    ASSERT_TRUE(made);
    // The pointer is typed as the base, so this finds Holder from the object's dynamic type.
    EXPECT_EQ(TypeOfObject(*made), TypeOf<Holder>());
}

TEST(DictionaryTest, EntriesKeepInsertionOrderAndRefuseARepeatedKey) {
    Dictionary<std::string, int> d;
    EXPECT_TRUE(d.Add("b", 1));
    EXPECT_TRUE(d.Add("a", 2));
    EXPECT_TRUE(d.Add("c", 3));
    // The refused Add must leave the first value in place, hence the 2 on the next line.
    EXPECT_FALSE(d.Add("a", 9));
    EXPECT_EQ(*d.Find("a"), 2);
    EXPECT_TRUE(d.Remove("b"));
    // Indexing with a missing key adds an entry at the end. After b is removed, a, c and d remain
    // in that order.
    d["d"] = 4;
    std::string order;
    for (const auto& [k, v] : d)
        order += k;
    EXPECT_EQ(order, "acd");
    // c came after the removed entry, so lookup must still work once an earlier entry is gone.
    EXPECT_EQ(*d.Find("c"), 3);
    EXPECT_FALSE(d.ContainsKey("b"));
}

}  // namespace
}  // namespace tw
