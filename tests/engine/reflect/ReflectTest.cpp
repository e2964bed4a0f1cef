/*
 * Tests the type registry and TypeInfo against the fixture classes: lookup by name, inheritance,
 * attributes, member access, save flags and construction from dynamic values. Tests reach a class
 * either by its registered name or through TypeOf, and compare the resulting pointers, so both
 * ways must lead to the same description.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/reflect/TypeRegistry.h"

namespace tw::testing {
namespace {

class ReflectTest : public ::testing::Test {
  protected:
    // Runs before every test, so the same classes are registered again and again within one
    // process; the first description has to survive that.
    void SetUp() override { RegisterFixtures(); }
};

TEST_F(ReflectTest, ClassesByNameWithBasesAndShortNames) {
    auto& reg = TypeRegistry::Get();
    const TypeInfo* strong = reg.FindByFullName("Test.Strong");
    ASSERT_NE(nullptr, strong);
    EXPECT_EQ("Strong", strong->Name());
    EXPECT_EQ(TypeOf<Behaviour>(), strong->Base());
    // Reaches Behaviour through Strong, two levels up.
    EXPECT_TRUE(TypeOf<Stronger>()->IsAssignableTo(TypeOf<Behaviour>()));
    EXPECT_TRUE(TypeOf<Stronger>()->IsSubclassOf(TypeOf<Strong>()));
    // A class is not its own subclass: this relation is strict.
    EXPECT_FALSE(TypeOf<Strong>()->IsSubclassOf(TypeOf<Strong>()));
    EXPECT_FALSE(TypeOf<Weak>()->IsAssignableTo(TypeOf<Strong>()));
    EXPECT_EQ(nullptr, reg.FindByFullName("Test.Nothing"));
    // Registering again keeps the first description.
    EXPECT_FALSE(Class<Strong>("Other.Name").IsNew());
    // Still the same pointer, so the attempt under another name neither replaced nor renamed the
    // class.
    EXPECT_EQ(strong, reg.FindByFullName("Test.Strong"));
}

TEST_F(ReflectTest, AttributesWithAndWithoutInheritance) {
    const TypeInfo* tag = TypeOf<TagAttribute>();
    // Declared: both, because the local-only attribute derives from the tag attribute.
    EXPECT_EQ(2u, TypeOf<Strong>()->GetAttributes(tag, false).size());
    // Asking with inheritance still includes the class's own attributes, even one that does not
    // pass to subclasses.
    EXPECT_EQ(1u, TypeOf<Strong>()->GetAttributes(TypeOf<LocalOnlyAttribute>(), true).size());
    // On a subclass: nothing declared; inherited only the inheritable one.
    EXPECT_TRUE(TypeOf<Stronger>()->GetAttributes(tag, false).empty());
    auto inherited = TypeOf<Stronger>()->GetAttributes(tag, true);
    ASSERT_EQ(1u, inherited.size());
    // The cast relies on the search by tag, which returns only TagAttribute objects or ones
    // derived from it.
    EXPECT_EQ("strong", static_cast<const TagAttribute*>(inherited[0])->Name);
    EXPECT_EQ(nullptr, TypeOf<Stronger>()->GetAttribute<LocalOnlyAttribute>(true));
    EXPECT_NE(nullptr, TypeOf<Strong>()->GetAttribute<LocalOnlyAttribute>(false));
}

TEST_F(ReflectTest, MemberAccessByNameThroughBaseClasses) {
    Strong s;
    s.Power = 4;
    const TypeInfo* t = TypeOf<Strong>();
    const MemberInfo* power = t->FindMember("Power");
    ASSERT_NE(nullptr, power);
    EXPECT_EQ(TypeOf<Behaviour>(), power->DeclaringType);
    // Accessors expect a pointer to the class that declares the member. Power belongs to
    // Behaviour, so the Strong pointer is converted before use.
    void* asBase = t->CastTo(&s, power->DeclaringType);
    EXPECT_EQ(4, power->Get(asBase).AsInt());
    EXPECT_TRUE(power->Set(asBase, Value(9)));
    EXPECT_EQ(9, s.Power);
    // Text is refused for an int field, and the refusal must leave the earlier 9 untouched.
    EXPECT_FALSE(power->Set(asBase, Value("nine")));
    EXPECT_EQ(9, s.Power);
    EXPECT_EQ(nullptr, t->FindMember("Missing"));
}

TEST_F(ReflectTest, SerializedFieldsFollowFlags) {
    std::vector<std::string> names;
    // The saved fields come in registration order, so Flag, registered first, leads the list.
    for (const MemberInfo* m : TypeOf<Every>()->SerializedFields())
        names.push_back(m->Name);
    EXPECT_EQ(std::find(names.begin(), names.end(), "Hidden"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "mSecret"), names.end());
    EXPECT_EQ("Flag", names.front());
}

TEST_F(ReflectTest, ResolveSubclassOnlyAmongTheExpectedBase) {
    // Created before the lookups, so that it is there when their errors are logged.
    LogCapture log;
    auto& reg = TypeRegistry::Get();
    EXPECT_EQ(TypeOf<Strong>(), reg.ResolveSubclass("Test.Strong", TypeOf<Behaviour>()));
    // Widget is registered but has the wrong base, which gets a different message from an unknown
    // name. The last argument tells where the name came from and appears in brackets in the log.
    EXPECT_EQ(nullptr, reg.ResolveSubclass("Test.Widget", TypeOf<Behaviour>(), "row 3"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Class \"Test.Widget\" is not a Test.Behaviour (row 3)"));
    EXPECT_EQ(nullptr, reg.ResolveSubclass("Test.Gone", TypeOf<Behaviour>()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown class \"Test.Gone\""));
}

TEST_F(ReflectTest, ConstructorsCarryParameterClasses) {
    const auto& ctors = TypeOf<Widget>()->Constructors();
    ASSERT_EQ(2u, ctors.size());
    ASSERT_EQ(2u, ctors[1].Params.size());
    EXPECT_EQ(TypeOf<std::string>(), ctors[1].Params[0]);
    // The parameter is declared as Manager*, but it is described by the class pointed to.
    EXPECT_EQ(TypeOf<Manager>(), ctors[1].Params[1]);
    auto special = std::make_shared<SpecialManager>();
    // The manager is handed over as a Reflected pointer, so Invoke has to turn it into the
    // Manager* the constructor takes, here from a subclass.
    auto made = ctors[1].Invoke({Value("w"), Value(std::static_pointer_cast<Reflected>(special))});
    auto* w = dynamic_cast<Widget*>(made.get());
    ASSERT_NE(nullptr, w);
    EXPECT_EQ("w", w->Name);
    // Widget keeps only a plain pointer; special stays in scope and keeps the manager alive.
    EXPECT_EQ(special.get(), w->Owner);
}

}  // namespace
}  // namespace tw::testing
