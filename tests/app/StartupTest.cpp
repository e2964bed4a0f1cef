#include <gtest/gtest.h>

#include <set>

#include "app/GameStartup.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "framework/core/SingletonSetting.h"
#include "framework/core/SingletonSettingAttribute.h"

namespace Game::Tidewend {
namespace {

TEST(StartupTest, EveryClassRegistersOnceUnderItsOwnName) {
    tw::LogCapture log;
    RegisterAllTypes();
    RegisterAllTypes();
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
    std::set<std::string> names;
    for (const tw::TypeInfo* t : tw::TypeRegistry::Get().AllTypes()) {
        EXPECT_TRUE(names.insert(t->FullName()).second) << t->FullName();
        EXPECT_EQ(t, tw::TypeRegistry::Get().Find(t->CppType())) << t->FullName();
    }
}

// Every settings class that is built loads its authored asset without a complaint.
TEST(StartupTest, AuthoredSettingsAssetsLoad) {
    RegisterAllTypes();
    tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    tw::LogCapture log;
    int checked = 0;
    for (const tw::TypeInfo* t : tw::TypeRegistry::Get().AllTypes()) {
        if (t->IsGenericForm() || !t->CanCreate())
            continue;
        const auto* a = t->GetAttribute<Skerrow::SingletonSettingAttribute>(false);
        if (!a || t->FullName().rfind("Game.Tidewend.", 0) != 0)
            continue;
        std::string path = Skerrow::SingletonSetting::ResourcePathOf(a->AssetPath);
        EXPECT_NE(nullptr, tw::Resources::Load(path, t)) << t->FullName();
        ++checked;
    }
    EXPECT_GE(checked, 6);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.text;
    tw::Resources::Clear();
}

}  // namespace
}  // namespace Game::Tidewend
