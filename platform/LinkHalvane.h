#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace Game::Tidewend {

// The game's side of the native services, started once by the launcher. The remote
// ad-configuration fetch lives in LinkHalvaneRemote.cpp; nothing in the game starts it.
class LinkHalvane {
  public:
    // Subscribes the analytics start to the privacy accept, starts the ad bridge, puts a
    // new BytedanceAd into the Ad settings, and starts analytics now unless consent is
    // still awaited.
    static void Initialize(bool bWaitTipAccept);
    static void RequestReview();
    // Waits one frame.
    static tw::Routine InitCoroutine();
    // The analytics start.
    static void Instance_OnPrivacyTipAccept();

    // (error, response text): exactly one of them is non-empty, unless the reply was empty.
    using PostCallback = std::function<void(const std::string& err, const std::string& text)>;

    // Fetches the ad configuration and installs it as RemoteConfig.Replace; sends nothing
    // while RemoteConfig.IsGetRemote is false.
    static tw::Routine GetRemoteCfg(std::string url, std::string code);
    // POSTs a JSON body (UTF-8, one Content-Type header) and hands the outcome to callback.
    static tw::Routine Post(std::string url, std::string bodyJsonString, PostCallback callback);
    // The reply handler of GetRemoteCfg: a reply that is not JSON of the reply record, or
    // holds a value that does not convert, is logged and changes nothing.
    static void OnRemoteCfgReply(const std::string& err, const std::string& text);
    // {"id":"<code>"} as the JSON writer writes it: no code can break the object.
    static std::string RemoteCfgBody(std::string_view code);
};

}  // namespace Game::Tidewend
