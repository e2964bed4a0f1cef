/*
 * Plays short input scripts against a small widget tree and checks the clicks, pointer events, log
 * lines and state dump that result. Play parses the text, hands it to a ScriptPlayer and steps
 * frames of 0.05 seconds, so the frame count decides how far into the script a test gets. The
 * fixture's button counts its clicks, and its pad records presses by pointer id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiStateDump.h"

namespace tw::ui {
namespace {

class Presses : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  public:
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData& e) override {
        log.push_back("down " + std::to_string(e.pointerId));
    }
    void OnPointerUp(PointerEventData& e) override {
        log.push_back("up " + std::to_string(e.pointerId));
    }
};

class ScriptTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* panel = Widget("Panel", root, {0, 0}, {1280, 720});
        RectTransform* ok = Widget("Ok", panel, {100, 100}, {100, 50});
        ok->GetGameObject()->AddComponent<Image>();
        button = ok->GetGameObject()->AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
        RectTransform* pad = Widget("Pad", panel, {300, 300}, {100, 100});
        pad->GetGameObject()->AddComponent<Image>();
        presses = pad->GetGameObject()->AddComponent<Presses>();
    }
    // Returns void because ASSERT_TRUE needs it; a parse failure leaves this function but not the
    // calling test. The player is kept after the call, so a test can step on through the same
    // script.
    void Play(const std::string& text, int frames) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(text, "ui.txt", script, error)) << error;
        player = std::make_unique<ScriptPlayer>(*app, std::move(script));
        player->SetBeginsInputFrame(true);
        for (int i = 0; i < frames; ++i)
            Step(0.05);
    }
    void TearDown() override {
        // The player was built on the app, so it goes before the base fixture is torn down.
        player.reset();
        UiFixture::TearDown();
    }
    std::unique_ptr<ScriptPlayer> player;
    Button* button = nullptr;
    Presses* presses = nullptr;
    int clicks = 0;
};

// At 1920 x 1080 the scale is 1.5. The point (150, 125) is the button's centre in reference units;
// read as pixels it would be about (100, 83), below the button. The tap at y = 200 passes above
// it, so two of the four lines click.
TEST_F(ScriptTest, TapsFindWidgetsByPathAndPointsAreReferenceUnits) {
    Screen::SetSize(1920, 1080);
    LogCapture log;
    Play(
        "0.1 tap @Canvas/Panel/Ok\n"
        "0.2 tap 150 125\n"
        "0.3 tap @Canvas/Panel/Gone\n"
        "0.4 tap 150 200\n",
        12);
    EXPECT_EQ(clicks, 2);
    bool warned = false;
    for (const LogEntry& e : log.Entries()) {
        warned |= e.text ==
                  "Script ui.txt:3: no active widget at \"Canvas/Panel/Gone\"; the "
                  "line is skipped";
    }
    EXPECT_TRUE(warned);
}

TEST_F(ScriptTest, AHoldReleasesAfterItsTimeAndTouchLinesNameTheirPointer) {
    Play(
        "0.1 hold 350 350 0.5\n"
        "0.2 touch down 7 @Canvas/Panel/Pad\n"
        "0.3 touch up 7 @Canvas/Panel/Pad\n",
        6);
    // Six frames reach 0.3 seconds, so pointer 7 has come and gone while the hold, which uses
    // pointer 0, is still down. It is released at 0.1 + 0.5 = 0.6, within the eight further
    // frames.
    EXPECT_EQ(presses->log, (std::vector<std::string>{"down 0", "down 7", "up 7"}));
    for (int i = 0; i < 8; ++i)
        Step(0.05);
    EXPECT_EQ(presses->log.back(), "up 0");
}

TEST_F(ScriptTest, TheDumpListsTheVisibleWidgetsWithTheirRects) {
    // Has to be in place before the script runs its dump line, and is taken back afterwards so
    // that other tests are not affected.
    UiStateDump::Register();
    root->GetTransform()->Find("Panel/Pad")->GetGameObject()->SetActive(false);
    button->GetComponent<Image>()->SetColor(Color(1, 0, 0, 0.5f));
    std::string path = (std::filesystem::temp_directory_path() / "tw-ui-dump.txt").string();
    Play("0.1 dump " + path + "\n", 4);
    UiStateDump::Unregister();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string dump = text.str();
    std::filesystem::remove(path);
    // The alpha of 0.5 is written as the byte 80 in hex, which is 127.5 rounded up.
    EXPECT_NE(dump.find("{\"path\":\"Canvas/Panel/Ok\",\"rect\":[100,100,100,50],"
                        "\"colour\":\"#FF000080\"}"),
              std::string::npos)
        << dump;
    EXPECT_EQ(dump.find("Pad"), std::string::npos) << dump;
}

}  // namespace
}  // namespace tw::ui
