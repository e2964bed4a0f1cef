/*
 * Checks events whose calls are stored as data, each a target object and the name of a message to
 * send it. Button holds such an event as a registered field and Bell counts the messages it
 * answers, so the tests can follow a call from the list to its receiver. The fixture installs the
 * field copy hooks because the first test depends on Instantiate copying the calls and remapping
 * their targets, and it restores the earlier hooks afterwards.
 */
#include "engine/core/InspectorEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/serialize/ComponentCopy.h"
#include "engine/serialize/FieldJson.h"

namespace tw::testing {
namespace {

// Raises its event on demand.
struct Button : Behaviour {
    InspectorEvent OnPress;
};

// Counts the "Ring" messages it gets.
struct Bell : Behaviour {
    int Rings = 0;
    Bell() {
        // The handler captures this, so each Bell counts its own messages. Registering it in the
        // constructor gives a copied Bell a handler bound to itself.
        AnswerMessage("Ring", [this] { ++Rings; });
    }
};

class InspectorEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterSceneTypes();
        Class<Button>("Test.Button").Base<Behaviour>().Field("OnPress", &Button::OnPress);
        Class<Bell>("Test.Bell").Base<Behaviour>();
        previous = InstalledComponentCopyHooks();
        InstallFieldCopyHooks();
    }
    void TearDown() override { InstallComponentCopyHooks(previous); }
    ComponentCopyHooks previous;
};

TEST_F(InspectorEventTest, ACopyRaisesItsCallsOnTheCopiesOfItsTargets) {
    GameObject* tmpl = GameObject::CreateTemplate("Door");
    GameObject* bellObject = GameObject::Create("Bell", tmpl->GetTransform());
    Bell* templateBell = bellObject->AddComponent<Bell>();
    auto* button = tmpl->AddComponent<Button>();
    // The same call is added twice on purpose. Duplicates are kept, so one Invoke rings the bell
    // twice.
    button->OnPress.AddCall(bellObject, "Ring");
    button->OnPress.AddCall(bellObject, "Ring");

    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    auto* copyButton = copy->GetComponent<Button>();
    Bell* copyBell = copy->GetComponentInChildren<Bell>();
    ASSERT_EQ(copyButton->OnPress.Calls.size(), 2u);
    EXPECT_EQ(copyButton->OnPress.Calls[0].Target.Get(), copyBell->GetGameObject());
    EXPECT_EQ(copyButton->OnPress.Calls[0].Method, "Ring");
    copyButton->OnPress.Invoke();
    EXPECT_EQ(copyBell->Rings, 2);
    // If the copied calls still pointed at the template's object, these rings would be counted
    // here.
    EXPECT_EQ(templateBell->Rings, 0);
}

TEST_F(InspectorEventTest, DestroyedOrInactiveTargetsArePassedOverAndBadCallsRefused) {
    GameObject* live = GameObject::Create("Live");
    Bell* bell = live->AddComponent<Bell>();
    GameObject* asleep = GameObject::Create("Asleep");
    Bell* quiet = asleep->AddComponent<Bell>();
    asleep->SetActive(false);
    GameObject* gone = GameObject::Create("Gone");
    InspectorEvent event;
    event.AddCall(gone, "Ring");
    event.AddCall(asleep, "Ring");
    event.AddCall(live, "Ring");
    event.AddCall(nullptr, "Ring");
    event.AddCall(live, "");
    // Five calls were offered and the last two were refused when added. The targets Gone and
    // Asleep are accepted, because whether a target can receive is decided at Invoke.
    EXPECT_EQ(event.Calls.size(), 3u);
    // The call to Gone stays in the list after its target is destroyed. Invoke has to skip it and
    // still reach Live, which comes later in the list.
    Object::DestroyImmediate(gone);
    event.Invoke();
    EXPECT_EQ(bell->Rings, 1);
    EXPECT_EQ(quiet->Rings, 0);
    Object::DestroyImmediate(live);
    Object::DestroyImmediate(asleep);
}

}  // namespace
}  // namespace tw::testing
