#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"

namespace tw::testing {

// What the test components saw, in order ("Root.Awake", "Child.OnEnable", ...).
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void Note(std::string line) {
    Journal().push_back(std::move(line));
}

// Components that tests copy implement this; the test's copy hooks call it (the real
// hooks come from the reflection layer).
class Copyable {
  public:
    virtual ~Copyable() = default;
    virtual std::unique_ptr<Component> NewEmpty() const = 0;
    virtual void CopyFrom(const Component&, const ObjectRemap&) {}
};

inline Component* CloneForTest(const Component& src, GameObject& dst) {
    auto* c = dynamic_cast<const Copyable*>(&src);
    return c ? dst.AddComponentWithoutHooks(c->NewEmpty()) : nullptr;
}
inline void CopyForTest(const Component& src, Component& dst, const ObjectRemap& remap) {
    if (auto* c = dynamic_cast<Copyable*>(&dst))
        c->CopyFrom(src, remap);
}

// Notes every hook as "<object name><suffix>.<hook>".
class Recorder : public Behaviour, public Copyable {
  public:
    std::string suffix;
    int updates = 0;
    int lateUpdates = 0;
    int fixedUpdates = 0;
    std::vector<float> deltas;

    std::unique_ptr<Component> NewEmpty() const override { return std::make_unique<Recorder>(); }
    void CopyFrom(const Component& src, const ObjectRemap&) override {
        suffix = static_cast<const Recorder&>(src).suffix;
    }

  protected:
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override {
        ++updates;
        Hook("Update");
    }
    void LateUpdate() override {
        ++lateUpdates;
        Hook("LateUpdate");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        Hook("FixedUpdate");
    }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }

    void Hook(const char* name) { Note(GetName() + suffix + "." + name); }
};

// A fresh engine per test, on a manual clock; copy hooks for the test components.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Journal().clear();
        mPreviousHooks = InstallComponentCopyHooks({&CloneForTest, &CopyForTest});
        app = std::make_unique<Application>(AppOptions{}, clock);
    }
    void TearDown() override {
        app.reset();
        InstallComponentCopyHooks(mPreviousHooks);
        Journal().clear();
    }
    // Moves real time on and runs one frame.
    void Step(double seconds = 0.0) {
        clock->Advance(seconds);
        app->Frame();
    }
    // Journal lines that contain `part`, in order.
    static std::vector<std::string> Lines(const std::string& part) {
        std::vector<std::string> out;
        for (const auto& l : Journal()) {
            if (l.find(part) != std::string::npos)
                out.push_back(l);
        }
        return out;
    }

    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    std::unique_ptr<Application> app;
    LogCapture log;

  private:
    ComponentCopyHooks mPreviousHooks;
};

}  // namespace tw::testing
