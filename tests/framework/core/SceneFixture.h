#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/serialize/FieldJson.h"
#include "framework/core/FrameworkSceneRegistration.h"

namespace Skerrow::testing {

// What the test components saw, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void Note(std::string line) {
    Journal().push_back(std::move(line));
}

// Copies components through the type registry: a new object of the registered class,
// then its saved fields.
inline tw::Component* ReflectClone(const tw::Component& src, tw::GameObject& dst) {
    const tw::TypeInfo* type = tw::TypeOfObject(src);
    tw::Reflected* made = type ? type->New() : nullptr;
    auto* component = dynamic_cast<tw::Component*>(made);
    if (component == nullptr) {
        delete made;
        return nullptr;
    }
    return dst.AddComponentWithoutHooks(std::unique_ptr<tw::Component>(component));
}
inline void ReflectCopy(const tw::Component& src, tw::Component& dst,
                        const tw::ObjectRemap& remap) {
    const tw::TypeInfo* type = tw::TypeOfObject(src);
    if (type == nullptr || type != tw::TypeOfObject(dst))
        return;
    tw::CopyContext context;
    context.remap = [&remap](tw::Object* o) { return remap.Find(o); };
    tw::Reflected* from = const_cast<tw::Component*>(&src);
    tw::CopySerializedFields(type->FromReflected(from), type->FromReflected(&dst), *type, context);
}

// A fresh engine per test on a manual clock, with the framework's scene classes
// registered and components copied through the registry.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Journal().clear();
        RegisterFrameworkSceneTypes();
        mPreviousHooks = tw::InstallComponentCopyHooks({&ReflectClone, &ReflectCopy});
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
    }
    void TearDown() override {
        app.reset();
        tw::InstallComponentCopyHooks(mPreviousHooks);
        Journal().clear();
    }
    void Step(double seconds = 0.0) {
        clock->Advance(seconds);
        app->Frame();
    }
    // Lines logged at this level, in order.
    std::vector<std::string> Logged(tw::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& entry : log.Entries())
            if (entry.level == level)
                out.push_back(entry.text);
        return out;
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    tw::LogCapture log;

  private:
    tw::ComponentCopyHooks mPreviousHooks;
};

}  // namespace Skerrow::testing
