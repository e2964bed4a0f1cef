/*
 * Drives the authored launcher scene through start-up, consent, entry and the review request, and
 * checks the result in PlayerPrefs, the recorded bridge calls, the log and the scene. A test may
 * store keys first, then calls Start() to run the application over them, moves time with Run() or
 * Step(), and presses the scene's own buttons. Stored keys survive from one Start() to the next
 * inside a test while recorded calls and events are cleared, so a second Start() shows what a
 * returning player meets. Resource loads and scene changes finish on later frames, which is why
 * many checks follow an extra Step().
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ResourcesRegistration.h"
#include "engine/serialize/ComponentCopy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "framework/core/CoroutineManager.h"
#include "launcher/LauncherRegistration.h"
#include "launcher/TidewendEnter.h"
#include "platform/AppStore.h"
#include "platform/BytedanceAd.h"
#include "tests/framework/core/TempResources.h"
#include "tests/platform/PlatformTestWorld.h"

namespace Game::Tidewend::Testing {
namespace {

using Strings = std::vector<std::string>;
// The version cases are built around this value: 3 is older, 4 equal, 5 newer.
constexpr int32_t kSaveVersion = 4;
// The review test adds its offsets to this moment, so 86400 seconds lands exactly on 8:00 the next
// day.
const tw::DateTime kFirstStart(2024, 3, 1, 8, 0, 0);

// The authored launcher scene on a copy of the assets, its keys in memory. Each start is a
// new run of the application on the same storage.
class TidewendEnterTest : public PlatformTestWorld {
  protected:
    void SetUp() override {
        // Tests read the real scene and texts from a private copy, so nothing they do to the files
        // reaches the source tree.
        std::filesystem::copy(std::string(TW_SOURCE_DIR) + "/assets/resources", resources.Dir(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // Types are registered before any Start(), because loading the authored scene has to find
        // them.
        tw::RegisterSceneTypes();
        tw::RegisterResourceTypes();
        tw::RegisterUiTypes();
        RegisterLauncherTypes();
        tw::InstallFieldCopyHooks();
        PlatformTestWorld::SetUp();
        // Must be set before Start(): start-up compares the stored version with it and decides
        // there whether to wipe.
        setting.SaveVersion = kSaveVersion;
        Watch(events.OnEnterGame, "EnterGame");
    }
    void TearDown() override {
        PlatformTestWorld::TearDown();
        // The scene registry is reached through static calls, so an entry left by Start() would
        // outlast this fixture.
        tw::SceneManager::UnregisterScene("Enter");
    }
    // Starts the launcher as the game does and runs its first frame.
    void Start(tw::DateTime wall = kFirstStart) {
        // Calls and events are emptied so that counts cover the current run alone. Log entries are
        // not cleared here, so error counts add up over several starts.
        ResetBridges();
        recording->Calls.clear();
        Events.clear();
        StartApp(wall);
        // Pending loads are handed over once per frame at the input step. A text asked for in one
        // frame therefore arrives in a later one.
        app->AddStepCallback(tw::FrameStep::Input, [] { tw::Resources::ProcessPending(); });
        RegisterLauncherScene();
        // The game scene is reduced to one object named World, so finding that object tells a test
        // that the launcher has been left.
        tw::SceneManager::RegisterScene("Enter",
                                        [](tw::Scene&) { tw::GameObject::Create("World"); });
        tw::SceneManager::LoadScene(kLauncherScene);
        Step();
        enter = tw::SceneManager::FindObjectOfType<TidewendEnter>(true);
        // ASSERT macros return from the enclosing function, so this helper and Press() have to
        // return void.
        ASSERT_NE(nullptr, enter);
    }
    static bool Shown(const tw::Ref<tw::GameObject>& rPanel) {
        // An absent panel counts as hidden, so a false result does not prove that the panel
        // exists.
        return rPanel && rPanel->ActiveSelf();
    }
    bool TipShown() const { return Shown(enter->UIPrivacyTip); }
    // Presses an authored button of the scene.
    void Press(const std::string& rPath) {
        // The path is relative to the Launcher object. The authored handlers are invoked directly,
        // without pointer input, so EnterButton can be pressed even while the consent pop-up is
        // open.
        tw::GameObject* go = tw::GameObject::Find("Launcher/" + rPath);
        ASSERT_NE(nullptr, go) << rPath;
        go->GetComponent<tw::ui::Button>()->PersistentOnClick().Invoke();
    }
    static bool Has(const char* rKey) { return tw::PlayerPrefs::HasKey(rKey); }
    static int Get(const char* rKey) { return tw::PlayerPrefs::GetInt(rKey); }
    // Counts the analytics starts of the current run. Searching backwards from position 0 can
    // match only at the beginning, so this is a prefix test that ignores the arguments of the
    // call.
    int Analytics() const {
        int n = 0;
        for (const std::string& call : recording->Calls)
            n += call.rfind("InitUMeng(", 0) == 0 ? 1 : 0;
        return n;
    }

    tw::testing::TempResources resources;
    // Belongs to the launcher scene and is looked up again by each Start(). It must not be used
    // once another scene has replaced the launcher.
    TidewendEnter* enter = nullptr;
};

struct VersionCase {
    const char* name;
    int stored;  // -1: absent
    // Version expected in storage after the start: the current one after a wipe, otherwise the
    // stored one unchanged.
    int after;
    // Also decides whether the pop-up is expected and whether analytics starts, since a wipe
    // removes the stored consent.
    bool wiped;
};

class SaveVersionTest : public TidewendEnterTest,
                        public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SaveVersionTest, AMissingOrOlderVersionWipesEveryKeyAndAsksAgain) {
    const VersionCase& c = GetParam();
    // The Absent case leaves the key unset instead of storing -1, so it covers a missing key and
    // not merely a low number.
    if (c.stored >= 0)
        tw::PlayerPrefs::SetInt(TidewendEnter::kGameVersionPrefsKey, c.stored);
    tw::PlayerPrefs::SetString("MPlayer_Prefs", "{}");
    tw::PlayerPrefs::SetString("MWorld_Prefs", "{}");
    tw::PlayerPrefs::SetString("MBuilding_Prefs", "{}");
    // Consent is stored in every case, so a pop-up later on can only come from the wipe.
    tw::PlayerPrefs::SetInt(TidewendEnter::kGamePrivacyAcceptPrefsKey, 1);
    tw::PlayerPrefs::SetInt(TidewendEnter::kGameRunAppReviewPrefsKey, 1);
    Start();
    EXPECT_EQ(c.after, Get(TidewendEnter::kGameVersionPrefsKey));
    // Stored 3 is below 4, so Older loses all five keys and ends at version 4. Stored 5 is above
    // it, so Newer keeps them and stays at 5.
    for (const char* key :
         {"MPlayer_Prefs", "MWorld_Prefs", "MBuilding_Prefs",
          TidewendEnter::kGamePrivacyAcceptPrefsKey, TidewendEnter::kGameRunAppReviewPrefsKey})
        EXPECT_EQ(!c.wiped, Has(key)) << key;
    // A wipe restarts the review timing from this start.
    EXPECT_EQ(c.wiped, Has(TidewendEnter::kGameFirstRunDateTimePrefsKey));
    // One second of game time is when the pop-up is due, so its absence in the kept cases means
    // consent was honoured.
    Run(1.0, 0.25);
    EXPECT_EQ(c.wiped, TipShown());
    EXPECT_EQ(c.wiped ? 0 : 1, Analytics());
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveVersionTest,
                         ::testing::Values(VersionCase{"Absent", -1, kSaveVersion, true},
                                           VersionCase{"Older", 3, kSaveVersion, true},
                                           VersionCase{"Equal", 4, 4, false},
                                           VersionCase{"Newer", 5, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TidewendEnterTest, StartUpHidesThePanelsAndShowsTheNotice) {
    Start();
    for (const auto* panel : {&enter->UIPrivacyTip, &enter->UIPrivacyContent,
                              &enter->UIAgreementContent, &enter->UILoading, &enter->UIAge})
        EXPECT_FALSE(Shown(*panel));
    // The notice is loaded asynchronously and needs this further frame to arrive.
    Step();
    const std::string notice = enter->UINotice_Text->GetText();
    EXPECT_NE(std::string::npos, notice.find("数据文件夹")) << notice;
    // Start-up also installs the ad provider. The cast gives null for an empty Impl as well as for
    // another provider type.
    EXPECT_NE(nullptr, dynamic_cast<BytedanceAd*>(ad.Impl.get()));
}

TEST_F(TidewendEnterTest, TheConsentPopUpComesAfterOneSecondOfGameTime) {
    Start();
    // Three steps of 0.25 reach 0.75 seconds, still short of the limit; the single step below
    // makes it 1.0. The long texts are empty until then and are filled by the frame after the
    // pop-up.
    Run(0.75, 0.25);
    EXPECT_FALSE(TipShown());
    EXPECT_TRUE(enter->UIPrivacyContent_Text->GetText().empty());
    Step(0.25);
    EXPECT_TRUE(TipShown());
    Step();
    EXPECT_NE(std::string::npos, enter->UIPrivacyContent_Text->GetText().find("隐私政策"));
    EXPECT_NE(std::string::npos, enter->UIAgreementContent_Text->GetText().find("用户协议"));
}

TEST_F(TidewendEnterTest, TheConsentPopUpWaitsWhileGameTimeStandsStill) {
    Start();
    // With a scale of 0, five seconds of frames add nothing to game time, so the full second is
    // still to be waited for afterwards.
    tw::Time::SetTimeScale(0.0f);
    Run(5.0, 0.25);
    EXPECT_FALSE(TipShown());
    tw::Time::SetTimeScale(1.0f);
    Run(1.0, 0.25);
    EXPECT_TRUE(TipShown());
}

TEST_F(TidewendEnterTest, AcceptingStoresConsentStartsAnalyticsOnceAndIsNeverAskedAgain) {
    Start();
    Run(1.0, 0.25);
    // Analytics must not start before consent, even with the pop-up already on screen.
    EXPECT_EQ(0, Analytics());
    Press("UIPrivacyTip/Box/Accept");
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(1, Get(TidewendEnter::kGamePrivacyAcceptPrefsKey));
    EXPECT_EQ(1, Analytics());

    Start(kFirstStart.AddSeconds(60));
    // Consent stored: analytics during the start-up steps, and no pop-up.
    EXPECT_EQ(1, Analytics());
    Run(3.0, 0.25);
    EXPECT_FALSE(TipShown());
}

TEST_F(TidewendEnterTest, RefusingQuitsAndStoresNothing) {
    Start();
    Run(1.0, 0.25);
    Press("UIPrivacyTip/Box/Refuse");
    EXPECT_FALSE(TipShown());
    EXPECT_TRUE(app->HasQuit());
    // Refusal leaves no key behind, so storage looks the same as if the question had not been
    // answered.
    EXPECT_FALSE(Has(TidewendEnter::kGamePrivacyAcceptPrefsKey));
    EXPECT_EQ(0, Analytics());
}

TEST_F(TidewendEnterTest, TheLinksOpenAndCloseTheTextsAndTheAgeNotice) {
    Start();
    Run(1.0, 0.25);
    Press("UIPrivacyTip/Box/PrivacyLink");
    EXPECT_TRUE(Shown(enter->UIPrivacyContent));
    Press("UIPrivacyContent/Box/Close");
    EXPECT_FALSE(Shown(enter->UIPrivacyContent));
    Press("UIPrivacyTip/Box/AgreementLink");
    EXPECT_TRUE(Shown(enter->UIAgreementContent));
    Press("UIAgreementContent/Box/Close");
    EXPECT_FALSE(Shown(enter->UIAgreementContent));
    Press("AgeButton");
    EXPECT_TRUE(Shown(enter->UIAge));
    Press("UIAge/Box/Close");
    EXPECT_FALSE(Shown(enter->UIAge));
    // Reading the texts or the age notice is not an answer, so the consent pop-up stays open
    // behind them.
    EXPECT_TRUE(TipShown());
}

TEST_F(TidewendEnterTest, EnteringWorksWithoutConsentAndReplacesTheLauncher) {
    Start();
    Run(1.0, 0.25);
    // A text panel is left open so that entering has to close it along with the pop-up.
    Press("UIPrivacyTip/Box/PrivacyLink");
    Press("EnterButton");
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(Shown(enter->UIPrivacyContent));
    EXPECT_FALSE(Shown(enter->UIAgreementContent));
    EXPECT_TRUE(Shown(enter->UILoading));
    EXPECT_EQ(Events, Strings{"EnterGame"});
    // The scene change is deferred: the event and the loading panel come in the same frame as the
    // press, World only with the next step.
    EXPECT_EQ(nullptr, tw::GameObject::Find("World"));
    Step();
    EXPECT_NE(nullptr, tw::GameObject::Find("World"));
    EXPECT_EQ(nullptr, tw::GameObject::Find("Launcher"));
    EXPECT_FALSE(Has(TidewendEnter::kGamePrivacyAcceptPrefsKey));
    // Unlike the Launcher object, the native callback object must still be found after the scene
    // change.
    EXPECT_NE(nullptr, tw::GameObject::Find(Halvane::BytedanceNativeCallback::kObjectName));
}

struct ReviewStart {
    double after;  // seconds after the first start
    bool review;
};

TEST_F(TidewendEnterTest, TheReviewIsAskedOnceADayOrMoreAfterTheFirstStart) {
    // 86399 is one second short of a day and does not ask; 86400 is the first start that does. The
    // later starts, even the one more than ten days on, must not ask again.
    const ReviewStart starts[] = {
        {0.0, false}, {86399.0, false}, {86400.0, true}, {86401.0, false}, {900000.0, false}};
    int reviews = 0;
    for (const ReviewStart& s : starts) {
        Start(kFirstStart.AddSeconds(s.after));
        reviews += s.review ? 1 : 0;
        // The request is seen through the error it logs. The log keeps growing over the starts, so
        // the expected count goes to 1 at the third start and stays there.
        EXPECT_EQ(reviews, Count(tw::LogLevel::Error, Halvane::AppStore::kNotEnabled)) << s.after;
        EXPECT_EQ(reviews > 0, Has(TidewendEnter::kGameRunAppReviewPrefsKey)) << s.after;
    }
    EXPECT_EQ(1, Get(TidewendEnter::kGameRunAppReviewPrefsKey));
    // Whole seconds from the origin of local time to the first start, truncated.
    const double t = (kFirstStart - tw::DateTime::Parse("1990/1/1 00:00:00")).TotalSeconds();
    // Later starts must not overwrite the first one. The value is 12478 days and 8 hours, or
    // 1078128000 seconds, which fits into 32 bits.
    EXPECT_EQ(static_cast<int32_t>(t), Get(TidewendEnter::kGameFirstRunDateTimePrefsKey));
}

TEST_F(TidewendEnterTest, AStoredZeroStopsTheReviewAsWellAsAOne) {
    Start();
    // Two days later the time condition is met, so only the presence of the key can hold the
    // request back; its value does not matter.
    tw::PlayerPrefs::SetInt(TidewendEnter::kGameRunAppReviewPrefsKey, 0);
    Start(kFirstStart.AddSeconds(2 * 86400.0));
    EXPECT_EQ(0, Count(tw::LogLevel::Error, Halvane::AppStore::kNotEnabled));
    EXPECT_EQ(0, Get(TidewendEnter::kGameRunAppReviewPrefsKey));
}

TEST_F(TidewendEnterTest, EveryFieldMayBeAbsent) {
    Start();
    tw::GameObject* bare = tw::GameObject::Create("Bare");
    // The component is added while its object is inactive, so it starts at SetActive(true), after
    // the log was cleared.
    bare->SetActive(false);
    auto* empty = bare->AddComponent<TidewendEnter>();
    capture.Clear();
    bare->SetActive(true);
    Run(2.0, 0.25);
    // Handlers are called by name, and a true result means one was found. DoEnter comes last
    // because it begins the scene change that the next Step() completes.
    for (const char* op :
         {"DoPrivacyTipAccept", "DoPrivacyTip_OpenPrivacyContent",
          "DoPrivacyTip_OpenAgreementContent", "DoPrivacyContent_Close", "DoAgreementContent_Close",
          "DoAgeContent_Open", "DoAgeContent_Close", "DoEnter"})
        EXPECT_TRUE(bare->SendMessage(op)) << op;
    Step();
    EXPECT_EQ(0, capture.Count(tw::LogLevel::Error));
    EXPECT_EQ(0, capture.Count(tw::LogLevel::Warning));
    EXPECT_NE(nullptr, tw::GameObject::Find("World"));
    (void)empty;
}

TEST_F(TidewendEnterTest, ATextLoadWritesOnlyIntoAWidgetThatStillExists) {
    Start();
    tw::ui::Text* kept = enter->UIAgreementContent_Text.Get();
    tw::ui::Text* gone = enter->UIPrivacyContent_Text.Get();
    // The loads run on an object of their own, so destroying the widget's object does not stop
    // them and the write has to cope with the missing widget.
    auto* host = tw::GameObject::Create("Host")->AddComponent<tw::Behaviour>();
    host->StartCoroutine(TidewendEnter::LoadTextAsync(kept, "TextContent/NoticeContent"));
    host->StartCoroutine(TidewendEnter::LoadTextAsync(gone, "TextContent/NoticeContent"));
    // Destroyed after its load began and before the text arrives. The raw pointer must not be
    // followed from here on.
    tw::Object::DestroyImmediate(gone->GetGameObject());
    Step();
    Step();
    EXPECT_NE(std::string::npos, kept->GetText().find("潮汐漂流"));
    // The launcher's own loads end quietly when the scene goes before they complete.
    Start();
    tw::SceneManager::LoadScene("Enter");
    Run(2.0, 0.25);
    EXPECT_EQ(0, capture.Count(tw::LogLevel::Error));
}

TEST_F(TidewendEnterTest, TheProbeLogsAroundTheReplyAndInstallsNothing) {
    Start();
    tw::Http::AttachTo(*app);
    // No host is authored: the request fails and the probe still ends with its second line.
    auto* host = tw::GameObject::Create("Host")->AddComponent<tw::Behaviour>();
    tw::Coroutine probe = host->StartCoroutine(TidewendEnter::GetRemoteCfg());
    // The limit of 500 rounds turns a request that hangs into a failed expectation below instead
    // of an endless test.
    for (int i = 0; i < 500 && probe.IsRunning(); ++i) {
        Step(0.02);
        if (probe.IsRunning())
            tw::Http::WaitAndProcess(5);
    }
    EXPECT_FALSE(probe.IsRunning());
    Strings infos;
    for (const tw::LogEntry& e : capture.Entries())
        if (e.level == tw::LogLevel::Info && e.text.rfind("GetRemoteCfg.", 0) == 0)
            infos.push_back(e.text);
    EXPECT_EQ(infos, (Strings{"GetRemoteCfg.1", "GetRemoteCfg.2"}));
    // The probe reads a reply but must leave the active configuration alone.
    EXPECT_EQ(nullptr, remote.Replace);
    tw::Http::EndAll("the test ended");
}

}  // namespace
}  // namespace Game::Tidewend::Testing
