#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/AppStore.h"
#include "platform/BytedanceAd.h"
#include "platform/DesktopActivity.h"
#include "platform/DesktopAdStandIn.h"
#include "platform/LinkHalvane.h"
#include "tests/platform/PlatformTestWorld.h"

namespace Game::Tidewend::Testing {
namespace {

using Strings = std::vector<std::string>;

// The desktop's own activity behind the real provider, as the launcher installs them.
class DesktopActivityTest : public PlatformTestWorld {
  protected:
    void SetUp() override {
        PlatformTestWorld::SetUp();
        // Replaces the recorder before Initialize, so the start-up already works against the
        // desktop activity.
        Halvane::IActivity::SetCurrent(desktop);
        // Waiting for consent keeps analytics from starting until a test broadcasts the accept.
        LinkHalvane::Initialize(true);
        Step(2.0);
    }
    // The callback writes to the same list as the hub's events, so the comparisons also check its
    // place between VAdStart and VAdFinish.
    void AskVideo() {
        ad.DoVAd([this](bool bIsFinish) { Events.push_back(bIsFinish ? "paid" : "not paid"); },
                 "商店界面");
    }
    // A missing badge and a label without text both give "(none)", so a comparison fails with a
    // readable value instead of a null access.
    std::string Badge() const {
        tw::GameObject* badge = tw::GameObject::Find("AdStandIn/Badge/Label");
        tw::ui::Text* text = badge ? badge->GetComponent<tw::ui::Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }
    std::shared_ptr<Halvane::DesktopActivity> desktop =
        std::make_shared<Halvane::DesktopActivity>();
};

TEST_F(DesktopActivityTest, TheStandInPaysAfterFifteenSecondsOfRealTime) {
    AskVideo();
    EXPECT_EQ(Events, Strings{"VAdStart"});
    EXPECT_EQ("广告 15", Badge());
    // Leaves 0.2 of the 15 seconds. The badge still says 1, so the remaining time is rounded up.
    Run(14.8);
    EXPECT_EQ("广告 1", Badge());
    EXPECT_EQ(Events, Strings{"VAdStart"});
    Run(0.2);
    // Answered in the frame it ends, delivered on the next.
    Step();
    EXPECT_EQ(Events, (Strings{"VAdStart", "paid", "VAdFinish"}));
    Step();
    EXPECT_EQ(nullptr, tw::GameObject::Find(Halvane::DesktopAdStandIn::kObjectName));
    EXPECT_EQ(nullptr, desktop->RunningVideo());
}

TEST_F(DesktopActivityTest, TheStandInCountsOnWhileTheGameIsPaused) {
    AskVideo();
    // Game time stands still from here while the manual clock goes on, so a countdown on scaled
    // time would not end.
    tw::Time::SetTimeScale(0.0f);
    Run(15.1);
    Step();
    // The fixture does not restore the time scale, so the test does.
    tw::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Events, (Strings{"VAdStart", "paid", "VAdFinish"}));
}

TEST_F(DesktopActivityTest, ACancelEndsTheStandInUnfinishedWithoutATip) {
    AskVideo();
    Run(5.0);
    ad.CancelVAd();
    Step();
    Step();
    // Tips are written to this list as "tip <text>", so the exact match also proves that none was
    // shown.
    EXPECT_EQ(Events, (Strings{"VAdStart", "not paid", "VAdFinish"}));
    EXPECT_EQ(nullptr, tw::GameObject::Find(Halvane::DesktopAdStandIn::kObjectName));
}

// Asks the bridge directly, without the provider. The second request is answered on the next
// frame, and the first runs on undisturbed to its 15 seconds.
TEST_F(DesktopActivityTest, AShowWhileOneRunsIsAnsweredUnfinished) {
    Halvane::Bytedance::ShowVAd("unit", [this](bool bIsFinish, const std::string& rError) {
        Events.push_back(std::string("first ") + (bIsFinish ? "finished" : "unfinished") + rError);
    });
    Halvane::Bytedance::ShowVAd("unit", [this](bool bIsFinish, const std::string& rError) {
        Events.push_back(std::string("second ") + (bIsFinish ? "finished" : "unfinished") + rError);
    });
    Step();
    EXPECT_EQ(Events, Strings{"second unfinished"});
    Run(15.0);
    Step();
    EXPECT_EQ(Events, (Strings{"second unfinished", "first finished"}));
}

TEST_F(DesktopActivityTest, InterstitialsAreAnsweredAtOnceWithOneInfoLine) {
    ad.DoIAd("自动展示IAd");
    // The start is announced inside the call; the finish has to wait for the next frame.
    EXPECT_EQ(Events, Strings{"IAdStart"});
    Step();
    EXPECT_EQ(Events, (Strings{"IAdStart", "IAdFinish"}));
    EXPECT_EQ(1,
              Count(tw::LogLevel::Info, "Desktop: no interstitial ads here; answered unfinished"));
}

TEST_F(DesktopActivityTest, AnalyticsOnlyLogs) {
    events.BroadcastPrivacyTipAccept();
    EXPECT_EQ(1, Count(tw::LogLevel::Info, "Halvane.UMeng.InitUMeng"));
    EXPECT_EQ(
        1, Count(tw::LogLevel::Info, "Desktop: no analytics here; nothing is collected or sent"));
    // Analytics expects no answer, so no message may be left in the queue.
    EXPECT_EQ(0u, tw::MessageQueue::PendingCount());
}

TEST_F(DesktopActivityTest, TheBadgeTakesNoPointerEvents) {
    AskVideo();
    Step();
    tw::GameObject* badge = tw::GameObject::Find("AdStandIn/Badge");
    ASSERT_NE(nullptr, badge);
    tw::Vector3 corners[4];
    tw::ui::RectTransform::Of(badge)->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the badge, where a
    // raycast would surely hit it if it took events.
    const tw::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    tw::ui::RaycastResult hit;
    EXPECT_FALSE(tw::ui::GraphicRaycaster::RaycastTop(centre, hit));
}

TEST_F(DesktopActivityTest, AnUnknownMethodOrBadArgumentsAreRefused) {
    EXPECT_FALSE(desktop->Call("ShowBannerAd", {}));
    EXPECT_FALSE(desktop->Call("ShowRewardVideoAd", {int32_t{3}}));
    EXPECT_FALSE(desktop->Call("ShowInteractionAd", {std::string("a"), std::string("b")}));
    Step();
    EXPECT_EQ(0u, tw::MessageQueue::PendingCount());
    EXPECT_EQ(nullptr, desktop->RunningVideo());
}

// The review goes through the opener; a fake one first on PATH notes its arguments.
class AppStoreTest : public PlatformTestWorld {
  protected:
    void SetUp() override {
        PlatformTestWorld::SetUp();
        // The process id and the test name keep test processes that run side by side out of each
        // other's directory.
        dir = std::filesystem::temp_directory_path() /
              ("tw-review-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        std::filesystem::path opener = dir / "xdg-open";
        // The script writes "part" and then renames it to "opened", so a reader never sees a
        // half-written file. "$#:$1" records the argument count before the address, which reveals
        // an address that was split.
        std::ofstream(opener) << "#!/bin/sh\necho \"$#:$1\" > " << (dir / "part").string()
                              << "\nmv " << (dir / "part").string() << " "
                              << (dir / "opened").string() << "\n";
        // Without the execute permission the search along PATH would pass over the script.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        // getenv gives null when PATH is unset, and a std::string must not be built from null.
        const char* old = std::getenv("PATH");
        oldPath = old ? old : "";
        ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    // PATH belongs to the whole process; without this, later tests would search a directory that
    // is gone.
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(dir);
        PlatformTestWorld::TearDown();
    }
    // Polls for up to 500 × 10 ms, about 5 seconds. If the file does not appear, the stream fails
    // to open and the result is empty, so the test fails instead of hanging.
    std::string Opened() {
        for (int i = 0; i < 500 && !std::filesystem::exists(dir / "opened"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "opened");
        std::string line;
        std::getline(in, line);
        return line;
    }
    std::filesystem::path dir;
    std::string oldPath;
};

TEST_F(AppStoreTest, WithoutAnAddressTheRequestIsRefusedWithItsLine) {
    LinkHalvane::RequestReview();
    EXPECT_EQ(1, Count(tw::LogLevel::Error, Halvane::AppStore::kNotEnabled));
    // An opener would run in its own process, so a wrongly started one gets a moment to leave its
    // file before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(dir / "opened"));
}

TEST_F(AppStoreTest, AnHttpsAddressOpensAsOneArgument) {
    // A shell would end the command at ";" and run "$(id)". The address arriving whole, with a
    // count of 1, shows that none interpreted it.
    platform.AppReviewUrl = "https://example.invalid/review?id=1;x=$(id)";
    LinkHalvane::RequestReview();
    EXPECT_EQ("1:https://example.invalid/review?id=1;x=$(id)", Opened());
    EXPECT_EQ(0, capture.Count(tw::LogLevel::Error));
}

TEST_F(AppStoreTest, AnAddressThatIsNotHttpsIsRefused) {
    // Only the scheme differs from an accepted address, and the refusal logs the same line as a
    // missing one.
    platform.AppReviewUrl = "http://example.invalid/review";
    LinkHalvane::RequestReview();
    EXPECT_EQ(1, Count(tw::LogLevel::Error, Halvane::AppStore::kNotEnabled));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(dir / "opened"));
}

}  // namespace
}  // namespace Game::Tidewend::Testing
