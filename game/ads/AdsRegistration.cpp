/*
 * Describes the ad providers, the remote configuration and the two settings that hold them to the
 * reflection registry. Framework and hub types go first; each interface precedes its
 * implementations, and those precede the setting that refers to them. Ad and RemoteConfig follow
 * the same pattern: the singleton base for the class is registered, then the class with its asset
 * path and polymorphic fields.
 */
#include "game/ads/AdsRegistration.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/ads/Ad.h"
#include "game/ads/AdAuto.h"
#include "game/ads/DummyAd.h"
#include "game/ads/FakeAd.h"
#include "game/ads/IAd.h"
#include "game/ads/IRemoteConfig.h"
#include "game/ads/NoneAd.h"
#include "game/ads/PelmoraData.h"
#include "game/ads/PelmoraDataInside.h"
#include "game/ads/RemoteConfig.h"
#include "game/ads/RemoteConfigDefault.h"
#include "game/ads/RemoteConfigPelmoraBase.h"
#include "game/hub/HubRegistration.h"

namespace Game::Tidewend {

void RegisterAdsTypes() {
    Skerrow::RegisterFrameworkCoreTypes();
    RegisterHubTypes();
    // Only an interface, with no constructor, so an asset has to store one of the classes below.
    tw::Class<IAd>("Game.Tidewend.IAd").Base<tw::Reflected>().Interface();
    tw::Class<DummyAd>("Game.Tidewend.DummyAd")
        .Base<tw::Reflected>()
        .Implements<IAd>()
        .Ctor<>()
        .Field("LogAPICall", &DummyAd::LogAPICall)
        .Field("VAdIsFinish", &DummyAd::VAdIsFinish);
    tw::Class<FakeAd>("Game.Tidewend.FakeAd")
        .Base<tw::Reflected>()
        .Implements<IAd>()
        .Ctor<>()
        .Field("LogAPICall", &FakeAd::LogAPICall);
    // Registers no fields: picking the class is all there is to set.
    tw::Class<NoneAd>("Game.Tidewend.NoneAd").Base<tw::Reflected>().Implements<IAd>().Ctor<>();

    // Makes the setting template for Ad known, since Ad's Base names it next.
    Skerrow::RegisterSettingBase<Ad>("Game.Tidewend.Ad");
    tw::Class<Ad>("Game.Tidewend.Ad")
        .Base<Skerrow::TSingletonSetting<Ad>>()
        .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::Runtime,
                                                  "Assets/Game/Tidewend/Resources/Ad.asset")
        .Field("Impl", &Ad::Impl, tw::kPublic | tw::kPolymorphic);

    // The elapsed-time count is left unregistered; enabling the component resets it anyway.
    tw::Class<AdAuto>("Game.Tidewend.AdAuto").Base<tw::Behaviour>();

    // Ad and AdAuto read their chances and interval through this interface, whichever
    // implementation is current.
    tw::Class<IRemoteConfig>("Game.Tidewend.IRemoteConfig").Base<tw::Reflected>().Interface();
    tw::Class<RemoteConfigDefault>("Game.Tidewend.RemoteConfigDefault")
        .Base<tw::Reflected>()
        .Implements<IRemoteConfig>()
        .Ctor<>()
        .Field("mIsAntiAddiction", &RemoteConfigDefault::mIsAntiAddiction)
        .Field("mShowFeedProbability", &RemoteConfigDefault::mShowFeedProbability)
        .Field("mIsAutoShowIAd", &RemoteConfigDefault::mIsAutoShowIAd)
        .Field("mAutoShowIAdInterval", &RemoteConfigDefault::mAutoShowIAdInterval)
        .Field("mAutoShowIAdProbability", &RemoteConfigDefault::mAutoShowIAdProbability);
    // Adds no fields; its registered settings are the five of RemoteConfigDefault.
    tw::Class<RemoteConfigPelmoraBase>("Game.Tidewend.RemoteConfigPelmoraBase")
        .Base<RemoteConfigDefault>()
        .Ctor<>();
    // This class and the next carry fields alone, with no base or constructor registered.
    tw::Class<PelmoraDataInside>("Game.Tidewend.PelmoraDataInside")
        .Field("p1", &PelmoraDataInside::p1)
        .Field("p2", &PelmoraDataInside::p2)
        .Field("p3", &PelmoraDataInside::p3)
        .Field("p4", &PelmoraDataInside::p4);
    tw::Class<PelmoraData>("Game.Tidewend.PelmoraData")
        .Field("code", &PelmoraData::code)
        .Field("desc", &PelmoraData::desc)
        .Field("data", &PelmoraData::data);

    Skerrow::RegisterSettingBase<RemoteConfig>("Game.Tidewend.RemoteConfig");
    // Default is stored in the asset. Replace is flagged non-serialized, so a value put there
    // lasts only for the run.
    tw::Class<RemoteConfig>("Game.Tidewend.RemoteConfig")
        .Base<Skerrow::TSingletonSetting<RemoteConfig>>()
        .Attr<Skerrow::SingletonSettingAttribute>(
            Skerrow::SingletonSettingType::Runtime,
            "Assets/Game/Tidewend/Resources/RemoteConfig.asset")
        .Field("IsGetRemote", &RemoteConfig::IsGetRemote)
        .Field("Default", &RemoteConfig::Default, tw::kPublic | tw::kPolymorphic)
        .Field("Replace", &RemoteConfig::Replace,
               tw::kPublic | tw::kNonSerialized | tw::kPolymorphic);
}

}  // namespace Game::Tidewend
