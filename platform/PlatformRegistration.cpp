/*
 * Describes the platform types to the reflection registry, so that generic code can build them and
 * reach their fields. The result records list the fields a reply is read into, the components give
 * their base and constructor, and the settings type is tied to its asset. Registration has to run
 * before code that looks these types up, such as the reading of a show result.
 */
#include "platform/PlatformRegistration.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/ads/AdsRegistration.h"
#include "game/ads/IAd.h"
#include "game/hub/HubRegistration.h"
#include "platform/BytedanceAd.h"
#include "platform/BytedanceInteractionAd_ShowResult.h"
#include "platform/BytedanceNativeCallback.h"
#include "platform/BytedanceRewardVideoAd_ShowResult.h"
#include "platform/DesktopAdStandIn.h"
#include "platform/PlatformSetting.h"

namespace Game::Tidewend {

void RegisterPlatformTypes() {
    // The hub and ad types come first, as the ad provider below refers to the ads' IAd interface.
    RegisterHubTypes();
    RegisterAdsTypes();

    using VResult = Halvane::BytedanceRewardVideoAd_ShowResult;
    // The strings are the member names used for the record's JSON, so renaming one changes which
    // replies can be read.
    tw::Class<VResult>("Halvane.BytedanceRewardVideoAd_ShowResult")
        .Field("ContextId", &VResult::ContextId)
        .Field("IsFinish", &VResult::IsFinish)
        .Field("IsError", &VResult::IsError)
        .Field("Error", &VResult::Error);
    using IResult = Halvane::BytedanceInteractionAd_ShowResult;
    tw::Class<IResult>("Halvane.BytedanceInteractionAd_ShowResult")
        .Field("ContextId", &IResult::ContextId)
        .Field("IsFinish", &IResult::IsFinish)
        .Field("IsError", &IResult::IsError)
        .Field("Error", &IResult::Error);

    tw::Class<Halvane::BytedanceNativeCallback>("Halvane.BytedanceNativeCallback")
        .Base<tw::Behaviour>()
        .Ctor<>();
    tw::Class<Halvane::DesktopAdStandIn>("Halvane.DesktopAdStandIn").Base<tw::Behaviour>().Ctor<>();

    tw::Class<BytedanceAd>("Game.Tidewend.BytedanceAd")
        .Base<tw::Reflected>()
        .Implements<IAd>()
        .Ctor<>()
        .Field("VAdRequestTime", &BytedanceAd::VAdRequestTime)
        .Field("IAdRequestTime", &BytedanceAd::IAdRequestTime)
        .Field("IAd2RequestTime", &BytedanceAd::IAd2RequestTime);

    using S = PlatformSetting;
    // The shared setting base is registered first because the class registered next names it as
    // its Base.
    Skerrow::RegisterSettingBase<S>("Game.Tidewend.PlatformSetting");
    tw::Class<S>("Game.Tidewend.PlatformSetting")
        .Base<Skerrow::TSingletonSetting<S>>()
        .Attr<Skerrow::SingletonSettingAttribute>(
            Skerrow::SingletonSettingType::Runtime,
            "Assets/Game/Tidewend/Resources/PlatformSetting.asset")
        .Field("RewardVideoAdUnitId", &S::RewardVideoAdUnitId)
        .Field("UMengAppKey", &S::UMengAppKey)
        .Field("RemoteConfigHost", &S::RemoteConfigHost)
        .Field("ApplicationId", &S::ApplicationId)
        .Field("AppReviewUrl", &S::AppReviewUrl);
}

}  // namespace Game::Tidewend
