#include "game/ui/UIRegistration.h"

#include "engine/audio/AudioClip.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/hub/IGuide.h"
#include "game/ui/GameGuide.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "game/ui/widgets/GlobalDebugKey.h"
#include "game/ui/widgets/OnScreenTouch.h"
#include "game/ui/widgets/UIAttackBtn.h"
#include "game/ui/widgets/UIEffectTextParent.h"
#include "game/ui/widgets/UIFPS.h"
#include "game/ui/widgets/UIHudButton.h"
#include "game/ui/widgets/UIHurtTextParent.h"
#include "game/ui/widgets/UIItemSlotDrag.h"
#include "game/world/WorldRegistration.h"

namespace Game::Tidewend {

namespace {

void RegisterSmallWidgetTypes() {
    tw::Class<Skerrow::UIEffectTextParent>("Skerrow.UIEffectTextParent")
        .Base<tw::Behaviour>()
        .Field("WorldMoveDirection", &Skerrow::UIEffectTextParent::WorldMoveDirection)
        .Field("TextTemplate", &Skerrow::UIEffectTextParent::TextTemplate)
        .Field("IsWroldPosition", &Skerrow::UIEffectTextParent::IsWroldPosition);
    tw::Class<UIHurtTextParent>("Game.Tidewend.UIHurtTextParent")
        .Base<Skerrow::UIEffectTextParent>()
        .Field("DistanceMin", &UIHurtTextParent::DistanceMin)
        .Field("DistanceMax", &UIHurtTextParent::DistanceMax)
        .Field("CriteDistanceMin", &UIHurtTextParent::CriteDistanceMin)
        .Field("CriteDistanceMax", &UIHurtTextParent::CriteDistanceMax)
        .Field("KeepTimeMin", &UIHurtTextParent::KeepTimeMin)
        .Field("KeepTimeMax", &UIHurtTextParent::KeepTimeMax)
        .Field("CriteKeepTimeMin", &UIHurtTextParent::CriteKeepTimeMin)
        .Field("CriteKeepTimeMax", &UIHurtTextParent::CriteKeepTimeMax)
        .Field("FontSize", &UIHurtTextParent::FontSize)
        .Field("CriteFontSize", &UIHurtTextParent::CriteFontSize)
        .Field("TextColor", &UIHurtTextParent::TextColor)
        .Field("CriteTextColor", &UIHurtTextParent::CriteTextColor);
    tw::Class<UIAttackBtn>("Game.Tidewend.UIAttackBtn").Base<tw::Behaviour>();
    tw::Class<OnScreenTouch>("Game.Tidewend.OnScreenTouch").Base<tw::Behaviour>();
    tw::Class<GlobalDebugKey>("Game.Tidewend.GlobalDebugKey").Base<tw::Behaviour>();
    tw::Class<Skerrow::UIFPS>("Skerrow.UIFPS")
        .Base<tw::Behaviour>()
        .Field("Text", &Skerrow::UIFPS::Text)
        .Field("SampleTime", &Skerrow::UIFPS::SampleTime);
    tw::Class<UIHudButton>("UIHudButton").Base<tw::Behaviour>();
    tw::Class<ButtonClickSound>("Game.Tidewend.ButtonClickSound")
        .Base<tw::Behaviour>()
        .Field("ClickSfx", &ButtonClickSound::ClickSfx);
}

}  // namespace

void RegisterUITypes() {
    tw::RegisterUiTypes();
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterWorldTypes();
    Skerrow::RegisterSingletonBase<GameGuide>("Game.Tidewend.GameGuide");
    tw::Class<GameGuide>("Game.Tidewend.GameGuide").Base<Skerrow::TSingleton<GameGuide>>().Ctor<>();
    // The world steps the guide through this; the guide is made on first use.
    IGuide::SetFactory(&GameGuide::InstanceGuide);
    tw::Class<UIItemSlotDrag>("Game.Tidewend.UIItemSlotDrag").Base<Skerrow::GameObjectPrefab>();
    RegisterSmallWidgetTypes();
}

}  // namespace Game::Tidewend
