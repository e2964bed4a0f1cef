/*
 * Tests how classes are found, inspected and constructed through the type registry. Register
 * describes a small set of modules, settings and managers before each test. The search tests then
 * ask list classes such as ModuleTypes which types they hold, and which ones ignore attributes
 * keep out. The others cover walking up base classes, attribute queries, choosing a constructor
 * from argument values, and reading or writing a field by its description.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/ICustomAttributeProviderExpand.h"
#include "framework/core/ReflectExtension.h"
#include "framework/core/TModule.h"
#include "framework/core/TypeExtension.h"
#include "framework/core/TypeSearchAttribute.h"
#include "framework/core/TypeSearchDefault.h"

namespace Skerrow {
namespace {

struct ModA : TModule<ModA> {};
struct ModB : TModule<ModB> {};
// Carries the inherited ignore attribute, while HiddenLeaf below it has none of its own.
// VisibleSetting is the counterpart that has to stay in the list.
struct HiddenRoot : SingletonSetting {};
struct HiddenLeaf : HiddenRoot {};
struct VisibleSetting : SingletonSetting {};

struct Manager : tw::Reflected {};
struct SpecialManager : Manager {};
// Not derived from tw::Reflected, so it can be matched only through the Implements entry of
// NamedManager.
struct INamed {
    virtual ~INamed() = default;
};
struct NamedManager : Manager, INamed {};
// Each constructor leaves a different trace in Name and Owner, which tells the tests which one was
// chosen.
struct Made : tw::Reflected {
    Made() = default;
    Made(std::string n, Manager* m) : Name(std::move(n)), Owner(m) {}
    explicit Made(INamed*) : Name("named") {}
    std::string Name;
    Manager* Owner = nullptr;
};
struct Unrelated : tw::Reflected {};

// Bases and interfaces are registered before the classes that refer to them, so INamed comes
// before NamedManager.
void Register() {
    RegisterFrameworkCoreTypes();
    RegisterModuleBase<ModA>("Test.ModA");
    tw::Class<ModA>("Test.ModA").Base<TModule<ModA>>();
    RegisterModuleBase<ModB>("Test.ModB");
    tw::Class<ModB>("Test.ModB").Base<TModule<ModB>>();
    tw::Class<HiddenRoot>("Test.HiddenRoot")
        .Base<SingletonSetting>()
        .Attr<TSIgnoreInheritedAttribute>();
    tw::Class<HiddenLeaf>("Test.HiddenLeaf").Base<HiddenRoot>();
    tw::Class<VisibleSetting>("Test.VisibleSetting").Base<SingletonSetting>();
    tw::Class<Manager>("Test.Manager").Base<tw::Reflected>();
    tw::Class<INamed>("Test.INamed").Interface();
    tw::Class<SpecialManager>("Test.SpecialManager").Base<Manager>();
    tw::Class<NamedManager>("Test.NamedManager").Base<Manager>().Implements<INamed>();
    // Constructors are found only if described here; the calls to Construct choose among these
    // three.
    tw::Class<Made>("Test.Made")
        .Base<tw::Reflected>()
        .Ctor<>()
        .Ctor<std::string, Manager*>()
        .Ctor<INamed*>()
        .Field("Name", &Made::Name);
    tw::Class<Unrelated>("Test.Unrelated").Base<tw::Reflected>().Ctor<>();
}

class TypeSearchTest : public ::testing::Test {
  protected:
    void SetUp() override { Register(); }
};

// Compares addresses, which relies on TypeOf giving the same TypeInfo object that the lists hold.
bool Has(const std::vector<const tw::TypeInfo*>& list, const tw::TypeInfo* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

TEST_F(TypeSearchTest, ModuleListHoldsModulesButNotTheFrameworkBases) {
    const auto& types = ModuleTypes::Types();
    EXPECT_TRUE(Has(types, tw::TypeOf<ModA>()));
    EXPECT_TRUE(Has(types, tw::TypeOf<ModB>()));
    EXPECT_FALSE(Has(types, tw::TypeOf<Module>()));
    // The template base between Module and ModA is itself a subclass of Module, so it must be kept
    // out explicitly.
    EXPECT_FALSE(Has(types, tw::TypeOf<TModule<ModA>>()));
    const auto& names = ModuleTypes::TypeNames();
    // TypeNames holds the name without its prefix, "ModA", while TypeFullNames holds the whole
    // registered name, as in "Test.ModB".
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "ModA"));
    const auto& full = ModuleTypes::TypeFullNames();
    EXPECT_NE(full.end(), std::find(full.begin(), full.end(), "Test.ModB"));
}

TEST_F(TypeSearchTest, InheritedIgnoreRemovesTheWholeSubtree) {
    const auto& types = SingletonSettingTypes::Types();
    EXPECT_TRUE(Has(types, tw::TypeOf<VisibleSetting>()));
    // ModA is expected among the settings as well, so modules are found there through their bases.
    EXPECT_TRUE(Has(types, tw::TypeOf<ModA>()));
    EXPECT_FALSE(Has(types, tw::TypeOf<HiddenRoot>()));
    EXPECT_FALSE(Has(types, tw::TypeOf<HiddenLeaf>()));
    EXPECT_FALSE(Has(types, tw::TypeOf<SingletonSetting>()));
    EXPECT_FALSE(Has(types, tw::TypeOf<Module>()));
}

TEST_F(TypeSearchTest, StaticLookupByListClass) {
    // Reaches the list by the TypeInfo of its class instead of by its static methods; both ways
    // must give equal results.
    auto names = TypeSearchBase::GetTypeFullNames(tw::TypeOf<ModuleTypes>());
    EXPECT_EQ(ModuleTypes::TypeFullNames(), names);
    EXPECT_EQ(ModuleTypes::Types(), TypeSearchBase::GetTypes(tw::TypeOf<ModuleTypes>()));
    EXPECT_EQ(ModuleTypes::TypeNames(), TypeSearchBase::GetTypeNames(tw::TypeOf<ModuleTypes>()));
    TypeSearchAttribute attr(tw::TypeOf<ModuleTypes>());
    EXPECT_EQ(names, attr.TypeFullNames());
    // A class never searched gives a fresh empty list.
    EXPECT_TRUE(TypeSearchCore::Instance()->GetSubClasses(tw::TypeOf<Unrelated>()).empty());

    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // A null type and a type that is not a search list give different messages: "is empty" and "is
    // invalid".
    const Case cases[] = {
        {[] { TypeSearchBase::GetTypes(nullptr); }, "TypeSearchBase.GetTypes => rType is empty!"},
        {[] { TypeSearchBase::GetTypeFullNames(nullptr); },
         "TypeSearchBase.GetTypeFullNames => rType is empty!"},
        {[] { TypeSearchBase::GetTypeNames(nullptr); },
         "TypeSearchBase.GetTypeNames => rType is empty!"},
        {[] { TypeSearchBase::GetTypes(tw::TypeOf<Unrelated>()); },
         "TypeSearchBase.GetTypes => rType is invalid!"},
        {[] { TypeSearchBase::GetTypeNames(tw::TypeOf<Unrelated>()); },
         "TypeSearchBase.GetTypeNames => rType is invalid!"},
        {[] { TypeSearchBase::GetStorePropertyInfo(tw::TypeOf<ModuleTypes>(), ""); },
         "TypeSearchBase.GetStorePropertyInfo => rStorePropertyName is empty!"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const DebuggerException& e) {
            EXPECT_STREQ(c.message, e.what());
        }
    }
}

TEST_F(TypeSearchTest, SearchBaseToFindsTheChildOfTheGivenBase) {
    // The chain is ModA, TModule<ModA>, Module. The result is the type directly below the given
    // base, not the base itself: TModule<ModA> for Module, and ModA for TModule<ModA>.
    EXPECT_EQ(tw::TypeOf<TModule<ModA>>(), TypeExtension::SearchBaseTo<Module>(tw::TypeOf<ModA>()));
    EXPECT_EQ(tw::TypeOf<ModA>(),
              TypeExtension::SearchBaseTo(tw::TypeOf<ModA>(), tw::TypeOf<TModule<ModA>>()));
    // A base that is not in the chain gives null, and so does a null starting type.
    EXPECT_EQ(nullptr, TypeExtension::SearchBaseTo(tw::TypeOf<ModA>(), tw::TypeOf<Manager>()));
    EXPECT_EQ(nullptr, TypeExtension::SearchBaseTo(nullptr, tw::TypeOf<Manager>()));
}

TEST_F(TypeSearchTest, AttributeQueries) {
    EXPECT_TRUE(ICustomAttributeProviderExpand::IsApplyAttr<TSIgnoreAttribute>(tw::TypeOf<Module>(),
                                                                               false));
    // Module carries the plain ignore attribute, yet ModA does not show it even when inherited
    // attributes are asked for. Otherwise every module would vanish from the lists along with
    // Module.
    EXPECT_FALSE(
        ICustomAttributeProviderExpand::IsApplyAttr<TSIgnoreAttribute>(tw::TypeOf<ModA>(), true));
    // The query names TSIgnoreAttribute, but HiddenRoot was given TSIgnoreInheritedAttribute, so
    // an attribute also matches by its base class. The last argument decides whether base types
    // are searched, which is why the same query with false finds nothing.
    EXPECT_TRUE(ICustomAttributeProviderExpand::IsApplyAttr(tw::TypeOf<HiddenLeaf>(),
                                                            tw::TypeOf<TSIgnoreAttribute>(), true));
    EXPECT_FALSE(ICustomAttributeProviderExpand::IsApplyAttr(
        tw::TypeOf<HiddenLeaf>(), tw::TypeOf<TSIgnoreAttribute>(), false));
    EXPECT_EQ(1u, ICustomAttributeProviderExpand::GetCustomAttributes<TSIgnoreAttribute>(
                      tw::TypeOf<HiddenRoot>(), false)
                      .size());
}

TEST_F(TypeSearchTest, ConstructMatchesParametersByBaseAndInterface) {
    // Owner is a raw pointer, so this shared pointer has to keep the manager alive while made is
    // used.
    auto special = std::make_shared<SpecialManager>();
    // The manager is passed as a plain Reflected, so the Manager* parameter can be matched only by
    // the object's actual class, SpecialManager, and its base.
    auto made = ReflectExtension::Construct<Made>(
        {tw::Value("x"), tw::Value(std::static_pointer_cast<tw::Reflected>(special))});
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("x", made->Name);
    EXPECT_EQ(special.get(), made->Owner);
    auto named = std::make_shared<NamedManager>();
    // NamedManager is also a Manager, but no constructor takes a Manager* alone, so the single
    // argument has to match through INamed.
    auto byInterface = ReflectExtension::Construct<Made>(
        {tw::Value(std::static_pointer_cast<tw::Reflected>(named))});
    EXPECT_EQ("named", byInterface->Name);
    EXPECT_EQ("", ReflectExtension::Construct<Made>()->Name);

    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // The failures are no type at all, an int that fits no parameter, an empty value for the
    // Manager* parameter, and a type that is not the requested Made.
    const Case cases[] = {
        {[] { ReflectExtension::Construct(nullptr); }, "rType invalid"},
        {[] { ReflectExtension::Construct<Made>({tw::Value(1)}); }, "Invalid Constructor"},
        {[] {
             ReflectExtension::Construct<Made>({tw::Value("x"), tw::Value()});
         },
         "Invalid Constructor"},
        {[] { ReflectExtension::TConstruct<Made>(tw::TypeOf<Unrelated>()); },
         "Invalid cast: Test.Unrelated is not a Test.Made"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message;
        } catch (const DebuggerException& e) {
            EXPECT_STREQ(c.message, e.what());
        }
    }
}

TEST_F(TypeSearchTest, MemberValuesByDescription) {
    Made m;
    m.Name = "a";
    const tw::MemberInfo* name = tw::TypeOf<Made>()->FindMember("Name");
    ASSERT_NE(nullptr, name);
    // The field is reached through its description and the object's address; the same description
    // works for reading and writing.
    EXPECT_EQ("a", ReflectExtension::GetMemberDataValue<std::string>(name, &m));
    ReflectExtension::SetMemberDataValue<std::string>(name, &m, "b");
    EXPECT_EQ("b", m.Name);
    EXPECT_EQ(tw::TypeOf<std::string>(), ReflectExtension::GetMemberDataType(name));
    // A null description gives a null type instead of an exception.
    EXPECT_EQ(nullptr, ReflectExtension::GetMemberDataType(nullptr));
}

}  // namespace
}  // namespace Skerrow
