/*
 * Describes the launcher to the engine in two separate calls: one registers the component type
 * with its base, constructor and fields, the other the scene file it lives in. The type call also
 * pulls in the platform types.
 */
#include "launcher/LauncherRegistration.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/SceneData.h"
#include "engine/ui/Text.h"
#include "launcher/TidewendEnter.h"
#include "platform/PlatformRegistration.h"

namespace Game::Tidewend {

void RegisterLauncherTypes() {
    RegisterPlatformTypes();
    using E = TidewendEnter;
    // The names are plain strings, so renaming a C++ member does not rename its registered field.
    tw::Class<E>("Game.Tidewend.TidewendEnter")
        .Base<tw::Behaviour>()
        .Ctor<>()
        .Field("UIPrivacyTip", &E::UIPrivacyTip)
        .Field("UIPrivacyContent", &E::UIPrivacyContent)
        .Field("UIPrivacyContent_Text", &E::UIPrivacyContent_Text)
        .Field("UIAgreementContent", &E::UIAgreementContent)
        .Field("UIAgreementContent_Text", &E::UIAgreementContent_Text)
        .Field("UILoading", &E::UILoading)
        .Field("UIAge", &E::UIAge)
        .Field("UINotice_Text", &E::UINotice_Text);
}

void RegisterLauncherScene() {
    tw::SceneData::RegisterSceneFile(kLauncherScene);
}

}  // namespace Game::Tidewend
