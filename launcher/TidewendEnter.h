#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace tw::ui {
class Text;
}  // namespace tw::ui

namespace Game::Tidewend {

// The launcher scene's one component: wipes the save when its format changed, starts the
// native services, shows the notice, asks for privacy consent on the first start, asks
// for a store review once a day or more after the first run, and enters the game scene.
// Every field may be absent; an absent one is skipped. The buttons reach the operations
// by by-name messages of the same names.
class TidewendEnter : public tw::Behaviour {
  public:
    static constexpr const char* kGameVersionPrefsKey = "GameVersion";
    static constexpr const char* kGamePrivacyAcceptPrefsKey = "GamePrivacyAccept";
    static constexpr const char* kGameFirstRunDateTimePrefsKey = "GameFirstRunDateTime";
    static constexpr const char* kGameRunAppReviewPrefsKey = "GameRunAppReview";

    static constexpr const char* kNoticePath = "TextContent/NoticeContent";
    static constexpr const char* kPrivacyPath = "TextContent/PrivacyContent";
    static constexpr const char* kAgreementPath = "TextContent/AgreementContent";
    static constexpr const char* kTextSuffix = "_tt";
    static constexpr const char* kGameScene = "Enter";
    // The review is asked for this long after the first run, once.
    static constexpr double kReviewDelaySeconds = 86400.0;
    // The origin of the first-run time, in local civil time.
    static constexpr const char* kFirstRunOrigin = "1990/1/1 00:00:00";

    tw::Ref<tw::GameObject> UIPrivacyTip;
    tw::Ref<tw::GameObject> UIPrivacyContent;
    tw::Ref<tw::ui::Text> UIPrivacyContent_Text;
    tw::Ref<tw::GameObject> UIAgreementContent;
    tw::Ref<tw::ui::Text> UIAgreementContent_Text;
    tw::Ref<tw::GameObject> UILoading;
    tw::Ref<tw::GameObject> UIAge;
    tw::Ref<tw::ui::Text> UINotice_Text;

    TidewendEnter();

    // Works with or without consent: consent only gates analytics.
    void DoEnter();
    void DoPrivacyTipAccept();
    // Quits the application; nothing is stored.
    void DoPrivacyTipRefuse();
    void DoPrivacyTip_OpenPrivacyContent();
    void DoPrivacyTip_OpenAgreementContent();
    void DoPrivacyContent_Close();
    void DoAgreementContent_Close();
    void DoAgeContent_Open();
    void DoAgeContent_Close();

    // Loads the text asset into the widget; ends at once when the widget is gone, and
    // writes only into a widget that still exists when the load completes.
    static tw::Routine LoadTextAsync(tw::Ref<tw::ui::Text> rText, std::string rResourcePath);

    // A logging probe of the remote ad-configuration endpoint: posts the application id
    // and logs the reply; it installs nothing, and nothing in the game starts it.
    static tw::Routine GetRemoteCfg();
    static constexpr const char* kRemoteCfgPath = "/adCtrl/qvd/conf";

    // Seconds of local civil time from kFirstRunOrigin to now.
    static double SecondsSinceOrigin();

  protected:
    // The start-up steps, once, when the scene creates it.
    void Awake() override;

  private:
    static void CheckSaveVersion();
    void CheckAppReview();
    tw::Routine PrivacyTipRoutine();
};

}  // namespace Game::Tidewend
