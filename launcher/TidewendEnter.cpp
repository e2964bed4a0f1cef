/*
 * Takes the player from the first frame to the game scene. Awake settles the saved preferences,
 * then starts the native services, the notice text and, without stored consent, a delayed routine
 * that shows the privacy tip. From then on the button messages bound in the constructor switch
 * panels, record consent, quit or load the game. Preferences carry the state from one run to the
 * next, and for consent and the review the presence of a key decides, not its value.
 */
#include "launcher/TidewendEnter.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "framework/core/CoroutineManager.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/ui/widgets/UIUtility.h"
#include "platform/LinkHalvane.h"
#include "platform/PlatformSetting.h"

namespace Game::Tidewend {

namespace {
// An absent or destroyed panel gives null here and is skipped, so callers need no check of their
// own.
void Show(const tw::Ref<tw::GameObject>& rPanel, bool bShow) {
    if (tw::GameObject* panel = rPanel.Get())
        panel->SetActive(bShow);
}

// On the shared host, so that the load outlives the launcher's own routines.
void LoadSharedText(const tw::Ref<tw::ui::Text>& rText, std::string rPath) {
    if (tw::ui::Text* text = rText.Get())
        Skerrow::CoroutineManager::Start(UIUtility::HandleLoadTextAsync(text, std::move(rPath)));
}

int32_t TruncateToInt32(double fSeconds) {
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    // The upper test is against 2147483648.0, so 2147483647.9 still passes and truncates to the
    // maximum. Written as a negation, the test also catches NaN, for which every comparison is
    // false. Casting a double outside the range would be undefined behaviour. Seconds counted from
    // 1990 reach this limit in 2058.
    if (!(fSeconds >= kMin && fSeconds < kMax + 1.0)) {
        tw::Log::Error(
            tw::Format("TidewendEnter: the first-run time {0} does not fit; stored "
                       "as the nearest end",
                       fSeconds));
        // NaN is not below zero, so it ends up at the maximum.
        return fSeconds < 0.0 ? std::numeric_limits<int32_t>::min()
                              : std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(fSeconds);
}
}  // namespace

TidewendEnter::TidewendEnter() {
    // The strings are what the buttons send; a handler renamed without its string is still reached
    // under the old name only.
    AnswerMessage("DoEnter", [this] { DoEnter(); });
    AnswerMessage("DoPrivacyTipAccept", [this] { DoPrivacyTipAccept(); });
    AnswerMessage("DoPrivacyTipRefuse", [this] { DoPrivacyTipRefuse(); });
    AnswerMessage("DoPrivacyTip_OpenPrivacyContent", [this] { DoPrivacyTip_OpenPrivacyContent(); });
    AnswerMessage("DoPrivacyTip_OpenAgreementContent",
                  [this] { DoPrivacyTip_OpenAgreementContent(); });
    AnswerMessage("DoPrivacyContent_Close", [this] { DoPrivacyContent_Close(); });
    AnswerMessage("DoAgreementContent_Close", [this] { DoAgreementContent_Close(); });
    AnswerMessage("DoAgeContent_Open", [this] { DoAgeContent_Open(); });
    AnswerMessage("DoAgeContent_Close", [this] { DoAgeContent_Close(); });
}

void TidewendEnter::Awake() {
    // Before the consent read, so that a version rise asks again.
    CheckSaveVersion();

    // Hidden whatever state the scene data left them in; the steps below show only what is needed.
    Show(UIPrivacyTip, false);
    Show(UIPrivacyContent, false);
    Show(UIAgreementContent, false);
    Show(UILoading, false);
    Show(UIAge, false);

    const bool accepted = tw::PlayerPrefs::HasKey(kGamePrivacyAcceptPrefsKey);
    LinkHalvane::Initialize(!accepted);
    StartCoroutine(LinkHalvane::InitCoroutine());
    LoadSharedText(UINotice_Text, kNoticePath);
    // The tip comes from a routine because it waits first; Awake itself goes on without waiting
    // for an answer.
    if (!accepted)
        StartCoroutine(PrivacyTipRoutine());
    CheckAppReview();
}

void TidewendEnter::CheckSaveVersion() {
    const GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr) {
        tw::Log::Error("TidewendEnter: no GameSetting; the save version is not checked");
        // Without a version to compare, the preferences are left as they are.
        return;
    }
    const int32_t version = setting->SaveVersion;
    // With a stored 3 and a SaveVersion of 4 the preferences are wiped; a stored 4 or 5 keeps
    // them. A missing key counts as outdated, so a first start wipes too.
    if (tw::PlayerPrefs::HasKey(kGameVersionPrefsKey) &&
        tw::PlayerPrefs::GetInt(kGameVersionPrefsKey) >= version)
        return;
    // This takes every preference, including consent, the first-run time and the review marker, so
    // the tip and the review delay start over.
    tw::PlayerPrefs::DeleteAll();
    // Has to follow the wipe, which would otherwise erase it and make the next start wipe again.
    tw::PlayerPrefs::SetInt(kGameVersionPrefsKey, version);
}

// Both ends are local civil time, so a change of time zone or of the device clock moves the
// result.
double TidewendEnter::SecondsSinceOrigin() {
    return (tw::Time::LocalNow() - tw::DateTime::Parse(kFirstRunOrigin)).TotalSeconds();
}

void TidewendEnter::CheckAppReview() {
    // Its existence alone ends the timing, whatever it holds.
    if (tw::PlayerPrefs::HasKey(kGameRunAppReviewPrefsKey))
        return;
    const double t = SecondsSinceOrigin();
    if (tw::PlayerPrefs::HasKey(kGameFirstRunDateTimePrefsKey)) {
        // With 1000000000 stored, a start at 1000086399 does nothing and one at 1000086400 asks.
        // The stored value was truncated, so the wait can be short by less than a second.
        if (t - tw::PlayerPrefs::GetInt(kGameFirstRunDateTimePrefsKey) >= kReviewDelaySeconds) {
            LinkHalvane::RequestReview();
            // Ends the timing for good: later starts return at the first test, until a version
            // wipe removes the key.
            tw::PlayerPrefs::SetInt(kGameRunAppReviewPrefsKey, 1);
        }
        return;
    }
    // The first start only records the time. The check runs once per Awake, so the request can
    // come from a later start at the earliest.
    tw::PlayerPrefs::SetInt(kGameFirstRunDateTimePrefsKey, TruncateToInt32(t));
}

tw::Routine TidewendEnter::PrivacyTipRoutine() {
    co_await tw::WaitForSeconds{1.0f};
    // Both loads are started without being awaited, so the tip appears even while the texts are
    // still loading. The first path becomes "TextContent/PrivacyContent_tt".
    LoadSharedText(UIPrivacyContent_Text, std::string(kPrivacyPath) + kTextSuffix);
    LoadSharedText(UIAgreementContent_Text, std::string(kAgreementPath) + kTextSuffix);
    Show(UIPrivacyTip, true);
}

// Clears the consent panels and puts up the loading panel before the load starts, so that it
// covers the wait. The event goes out while the launcher scene is still in place.
void TidewendEnter::DoEnter() {
    Show(UIPrivacyTip, false);
    Show(UIPrivacyContent, false);
    Show(UIAgreementContent, false);
    Show(UILoading, true);
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastEnterGame();
    // The engine replaces the launcher when the load completes.
    tw::SceneManager::LoadSceneAsync(kGameScene);
}

void TidewendEnter::DoPrivacyTipAccept() {
    Show(UIPrivacyTip, false);
    // Awake looks only for this key, so storing it is what keeps the tip away on the next start.
    tw::PlayerPrefs::SetInt(kGamePrivacyAcceptPrefsKey, 1);
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastPrivacyTipAccept();
}

void TidewendEnter::DoPrivacyTipRefuse() {
    // With no key written, the next start shows the tip again.
    Show(UIPrivacyTip, false);
    tw::Log::Info("TidewendEnter: the privacy terms were refused; quitting");
    tw::Application::Quit();
}

// The tip stays active meanwhile, so closing the text leads back to the choice.
void TidewendEnter::DoPrivacyTip_OpenPrivacyContent() {
    Show(UIPrivacyContent, true);
}

void TidewendEnter::DoPrivacyTip_OpenAgreementContent() {
    Show(UIAgreementContent, true);
}

void TidewendEnter::DoPrivacyContent_Close() {
    Show(UIPrivacyContent, false);
}

void TidewendEnter::DoAgreementContent_Close() {
    Show(UIAgreementContent, false);
}

void TidewendEnter::DoAgeContent_Open() {
    Show(UIAge, true);
}

void TidewendEnter::DoAgeContent_Close() {
    Show(UIAge, false);
}

// Both parameters are taken by value: the routine outlives the call that made it, and a reference
// could dangle across the await.
tw::Routine TidewendEnter::LoadTextAsync(tw::Ref<tw::ui::Text> rText, std::string rResourcePath) {
    if (!rText)
        co_return;
    std::shared_ptr<tw::ResourceRequest> request =
        tw::Resources::LoadAsync(rResourcePath, tw::TypeOf<tw::TextAsset>());
    co_await request;
    // Looked up again after the await, since the widget may have been destroyed during the load.
    tw::ui::Text* text = rText.Get();
    // A failed load or an asset of another type gives null here, and the widget keeps its old
    // text.
    auto* asset = dynamic_cast<tw::TextAsset*>(request->Asset());
    if (text != nullptr && asset != nullptr)
        text->SetText(asset->Text());
}

tw::Routine TidewendEnter::GetRemoteCfg() {
    tw::Log::Info("GetRemoteCfg.1");
    const PlatformSetting& platform = PlatformSetting::Current();
    const std::string url = "https://" + platform.RemoteConfigHost + kRemoteCfgPath;
    co_await LinkHalvane::Post(url, LinkHalvane::RemoteCfgBody(platform.ApplicationId),
                               [](const std::string& rError, const std::string& rText) {
                                   // An error text is logged in place of the reply; an empty one
                                   // means the reply itself is logged.
                                   tw::Log::Info(rError.empty() ? rText : rError);
                               });
    tw::Log::Info("GetRemoteCfg.2");
}

}  // namespace Game::Tidewend
