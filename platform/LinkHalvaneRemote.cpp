/*
 * Fetches the remote ad configuration over HTTP and puts it in force. GetRemoteCfg builds the body
 * and awaits Post, which hands the outcome as an error and text pair to OnRemoteCfgReply. That
 * handler parses the text, combines it with the default configuration and installs the result only
 * when the steps before have succeeded.
 */
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/serialize/FieldJson.h"
#include "engine/serialize/JsonWriter.h"
#include "game/ads/PelmoraData.h"
#include "game/ads/RemoteConfig.h"
#include "game/ads/RemoteConfigDefault.h"
#include "game/ads/RemoteConfigPelmoraBase.h"
#include "platform/LinkHalvane.h"

namespace Game::Tidewend {

std::string LinkHalvane::RemoteCfgBody(std::string_view code) {
    tw::JsonWriter w;
    w.BeginObject();
    w.Key("id");
    w.String(code);
    w.EndObject();
    return w.TakeText();
}

tw::Routine LinkHalvane::GetRemoteCfg(std::string url, std::string code) {
    const RemoteConfig* config = RemoteConfig::Instance();
    if (!config || !config->IsGetRemote)
        co_return;
    co_await Post(std::move(url), RemoteCfgBody(code), &LinkHalvane::OnRemoteCfgReply);
}

tw::Routine LinkHalvane::Post(std::string url, std::string bodyJsonString, PostCallback callback) {
    // The coroutine's own reference keeps the operation, and the reply read from it by reference
    // below, alive across the wait.
    std::shared_ptr<tw::HttpOperation> op =
        tw::Http::Post(std::move(url), std::move(bodyJsonString), "application/json");
    co_await op;
    if (!callback)
        co_return;
    const tw::HttpResponse& reply = op->Response();
    if (!reply.Ok())
        callback(reply.error, std::string());
    else
        callback(std::string(), reply.body);
}

void LinkHalvane::OnRemoteCfgReply(const std::string& err, const std::string& text) {
    tw::Log::Warning(err + ", " + text);
    if (!err.empty() || text.empty())
        return;
    try {
        RemoteConfig* config = RemoteConfig::Instance();
        if (!config) {
            tw::Log::Error("RemoteConfig is missing: the remote configuration is dropped");
            return;
        }
        auto fetched = std::make_shared<RemoteConfigPelmoraBase>();
        PelmoraData data;
        const tw::TypeInfo* type = tw::TypeOf<PelmoraData>();
        if (!type)
            throw std::logic_error("the reply record is not registered");
        if (tw::ReadResult read = tw::FromJson(&data, *type, text); !read)
            throw std::invalid_argument("the reply is not a configuration record: " + read.error);
        static const RemoteConfigDefault kBuiltIn;
        // The cast lets both branches yield an IRemoteConfig lvalue, so the reference binds to the
        // chosen object itself and no copy is made.
        const IRemoteConfig& defaut =
            config->Default ? *config->Default : static_cast<const IRemoteConfig&>(kBuiltIn);
        // The new configuration is completed before it is installed, so an exception here leaves
        // the previous Replace untouched.
        fetched->From(data, defaut);
        config->Replace = std::move(fetched);
    } catch (...) {
        // The two throws above end here as well, so nothing escapes into the Post coroutine that
        // called this handler.
        tw::Lifecycle::LogCurrentException("the remote configuration reply", nullptr);
    }
}

}  // namespace Game::Tidewend
