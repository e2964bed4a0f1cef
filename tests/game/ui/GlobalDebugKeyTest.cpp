/*
 * Presses keys through the simulated input and checks how a GlobalDebugKey component changes the
 * world flags InControlShip and AllowControl. The first test takes each table row through a press
 * frame and a held frame, with DebuggerSetting deciding whether keys count; the second calls the
 * two switches directly. The flags and the setting instance are shared by the rows, so they are
 * set again before each press.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "game/debug/DebuggerSetting.h"
#include "game/ui/widgets/GlobalDebugKey.h"
#include "tests/game/ui/SmallWidgetTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

class GlobalDebugKeyTest : public SmallWidgetTest {
  protected:
    void SetUp() override {
        // Written before the base SetUp so that the file is there for whatever loads the setting
        // afterwards.
        res.Write("DebuggerSetting.json", R"({"$type":"Game.Tidewend.DebuggerSetting"})");
        SmallWidgetTest::SetUp();
    }
};

TEST_F(GlobalDebugKeyTest, F5AndF6SwitchControlOnlyWhileTheDebuggerIsAllowed) {
    struct Case {
        const char* name;
        bool allowed;
        tw::Key key;
        bool inControlShip;
        bool allowControl;
    };
    const std::vector<Case> cases = {
        {"F5 steers the ship", true, tw::Key::F5, true, true},
        {"F6 takes control away", true, tw::Key::F6, false, false},
        {"another key does nothing", true, tw::Key::Tab, false, true},
        {"F5 without the debugger", false, tw::Key::F5, false, true},
        {"F6 without the debugger", false, tw::Key::F6, false, true},
    };
    tw::GameObject::Create("Keys")->AddComponent<GlobalDebugKey>();
    DebuggerSetting* setting = DebuggerSetting::Instance();
    ASSERT_NE(setting, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches flip a flag instead of setting it, so each row needs the same start: F5
        // turns false into true, F6 true into false.
        World().InControlShip = false;
        World().AllowControl = true;
        setting->AllowDebugger = c.allowed;
        tw::Input::BeginFrame();
        tw::Input::SetKey(c.key, true);
        Frame(kFrame);
        EXPECT_EQ(World().InControlShip, c.inControlShip);
        EXPECT_EQ(World().AllowControl, c.allowControl);
        // Held down, the key does not switch again.
        tw::Input::BeginFrame();
        Frame(kFrame);
        EXPECT_EQ(World().InControlShip, c.inControlShip);
        EXPECT_EQ(World().AllowControl, c.allowControl);
        // F5 and F6 each appear twice in the table, and a later press must count as new.
        tw::Input::SetKey(c.key, false);
    }
    // The last row leaves the shared instance at false.
    setting->AllowDebugger = true;
}

TEST_F(GlobalDebugKeyTest, EachSwitchTurnsItsFlagOverAndBack) {
    auto* keys = tw::GameObject::Create("Keys")->AddComponent<GlobalDebugKey>();
    World().InControlShip = false;
    keys->OnSwitchController();
    EXPECT_TRUE(World().InControlShip);
    keys->OnSwitchController();
    EXPECT_FALSE(World().InControlShip);
    World().AllowControl = true;
    keys->OnSwitchAllowController();
    EXPECT_FALSE(World().AllowControl);
    keys->OnSwitchAllowController();
    EXPECT_TRUE(World().AllowControl);
}

}  // namespace
}  // namespace Game::Tidewend
