/*
 * Loads assets by path from providers or the resource folder and owns those read from the folder,
 * along with copies made at run time. All state sits in one Store reached through S(). Load
 * answers at once and caches what it reads, while LoadAsync and UnloadUnusedAssetsAsync only queue
 * work that ProcessPending carries out. A cached asset stays until Destroy, Clear or an unload
 * pass that finds no handle to it.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetBundle.h"
#include "engine/serialize/FieldJson.h"
#include "engine/serialize/JsonValue.h"

#ifndef TW_ASSETS_DIR
#define TW_ASSETS_DIR "assets"
#endif

namespace tw {

namespace {

struct Store {
    std::string root;
    // Loaded by path (data assets and text assets are kept apart).
    std::unordered_map<std::string, std::unique_ptr<Object>> loaded;
    // Copies made at run time.
    std::vector<std::unique_ptr<Object>> instances;
    // Asked in the order they were first set, so an earlier one wins when several can serve a
    // type.
    std::vector<std::pair<const TypeInfo*, Resources::Provider>> providers;
    struct Pending {
        std::shared_ptr<ResourceRequest> request;
        std::string path;
        const TypeInfo* type;
    };
    std::vector<Pending> pending;
    std::unordered_map<std::string, Resources::ReferenceReader> referenceReaders;
    // Null while no unload is waiting.
    std::shared_ptr<AsyncOperation> release;
    std::vector<std::pair<std::string, Resources::Releaser>> releasers;
};

Store& S() {
    static Store store;
    // Tested on each call, not just the first, so setting an empty root brings the default back.
    // An environment variable that is set but empty counts as unset.
    if (store.root.empty()) {
        const char* env = std::getenv("TIDEWEND_RESOURCES");
        store.root = env && *env ? env : std::string(TW_ASSETS_DIR) + "/resources";
    }
    return store;
}

bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // An empty file leaves ss in a failed state, but only the opening is tested, so it reads as an
    // empty string and true.
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Paths never leave the resource folder.
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    // Checks whole parts between slashes: "ui/../x" is refused for its second part, while "a..b"
    // passes. The <= lets a trailing slash end in one empty part, which is accepted.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == ".." || part == ".")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

// Builds the asset from its JSON text. A "$type" in the file takes precedence over the requested
// class, which serves only when the file names none; the caller then has to check that the result
// fits the request.
std::unique_ptr<Object> ReadDataAsset(const std::string& file, const std::string& text,
                                      const TypeInfo* requested) {
    JsonValue root;
    std::string error;
    if (!JsonValue::Parse(text, root, &error)) {
        Log::Error(Format("Resource {0} cannot be read: {1}", file, error));
        return nullptr;
    }
    const TypeInfo* assetBase = TypeOf<DataAsset>();
    const TypeInfo* type = requested;
    if (const JsonValue* name = root.Find("$type"); name && name->IsString()) {
        type = TypeRegistry::Get().ResolveSubclass(name->GetString(), assetBase, file);
    }
    if (!type || !type->IsAssignableTo(assetBase) || !type->CanCreate())
        return nullptr;
    // Owns the object until the fields are read, so every early return below frees it.
    std::unique_ptr<Reflected> made(type->New());
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (!asset)
        return nullptr;
    JsonReadContext context;
    context.readRef = [](const JsonValue& rRef) -> Ref<Object> {
        if (!rRef.IsObject())
            return {};
        // The key present in the reference picks the reader. The map has no fixed order, so a
        // reference should carry just one registered key.
        for (const auto& [key, reader] : S().referenceReaders) {
            const JsonValue* name = rRef.Find(key);
            if (name != nullptr && name->IsString() && reader)
                return reader(name->GetString());
        }
        return {};
    };
    ReadResult r = FromJsonValue(type->FromReflected(asset), *type, root, &context);
    if (!r) {
        Log::Error(Format("Resource {0} cannot be read: {1}", file, r.error));
        return nullptr;
    }
    // Ownership moves to the returned pointer; without the release both would delete the same
    // object.
    made.release();
    return std::unique_ptr<Object>(asset);
}

}  // namespace

void Resources::SetReferenceReader(const std::string& rKey, ReferenceReader rReader) {
    S().referenceReaders[rKey] = std::move(rReader);
}

void Resources::SetRoot(std::string folder) {
    S().root = std::move(folder);
}

const std::string& Resources::Root() {
    return S().root;
}

void Resources::SetProvider(const TypeInfo* type, Provider provider) {
    if (!type) {
        Log::Error("Resources: a provider needs a type");
        return;
    }
    auto& list = S().providers;
    // Replacing in place keeps the provider's turn in the order Load asks.
    for (auto& entry : list) {
        if (entry.first == type) {
            entry.second = std::move(provider);
            return;
        }
    }
    list.emplace_back(type, std::move(provider));
}

Object* Resources::Load(std::string_view path, const TypeInfo* type) {
    if (!type)
        return nullptr;
    for (const auto& [made, provider] : S().providers) {
        // A provider is asked when its class is the requested one or a subclass of it, so a
        // request for a base class may reach several. A null answer passes the request on to the
        // next provider and finally to the folder.
        if (provider && made->IsAssignableTo(type)) {
            if (Object* o = provider(path))
                return o;
        }
    }
    if (type->IsAssignableTo(TypeOf<TextAsset>()))
        return LoadText(path);
    if (!SafePath(path)) {
        Log::Error(Format("Resource path \"{0}\" is not inside the resource folder", path));
        return nullptr;
    }
    Store& s = S();
    std::string key = "data:" + std::string(path);
    auto it = s.loaded.find(key);
    // An asset marked destroyed elsewhere may still sit in the cache; dropping it makes the file
    // be read afresh.
    if (it != s.loaded.end() && !it->second->IsAlive()) {
        s.loaded.erase(it);
        it = s.loaded.end();
    }
    if (it == s.loaded.end()) {
        std::string file = s.root + "/" + std::string(path) + ".json";
        std::string text;
        if (!ReadFile(file, text))
            return nullptr;
        std::unique_ptr<Object> asset = ReadDataAsset(file, text, type);
        if (!asset)
            return nullptr;
        // The name is the last part of the path: "ui/menu/main" gives "main". Without a slash,
        // rfind returns npos, and adding 1 wraps to 0, which keeps the whole path.
        asset->SetName(std::string(path.substr(path.rfind('/') + 1)));
        it = s.loaded.emplace(key, std::move(asset)).first;
    }
    Object* o = it->second.get();
    const TypeInfo* actual = TypeOfObject(*o);
    // The key holds no class, so a cached asset may be of another class than the one asked for
    // now. The caller then gets null and the asset stays cached.
    return actual && actual->IsAssignableTo(type) ? o : nullptr;
}

TextAsset* Resources::LoadText(std::string_view path) {
    if (!SafePath(path)) {
        Log::Error(Format("Resource path \"{0}\" is not inside the resource folder", path));
        return nullptr;
    }
    Store& s = S();
    std::string key = "text:" + std::string(path);
    auto it = s.loaded.find(key);
    if (it != s.loaded.end() && it->second->IsAlive())
        return static_cast<TextAsset*>(it->second.get());
    // The first extension that opens wins, so "notes.txt" hides "notes.csv". A .json file can be
    // cached twice, as text here and as a data asset by Load, because the key prefixes differ.
    for (const char* ext : {".txt", ".csv", ".json"}) {
        std::string text;
        if (!ReadFile(s.root + "/" + std::string(path) + ext, text))
            continue;
        auto asset = std::make_unique<TextAsset>(std::move(text));
        asset->SetName(std::string(path.substr(path.rfind('/') + 1)));
        TextAsset* raw = asset.get();
        // Assignment also replaces an entry that is no longer alive, where emplace would keep the
        // old one.
        s.loaded[key] = std::move(asset);
        return raw;
    }
    return nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const TypeInfo* type) {
    auto request = std::make_shared<ResourceRequest>();
    // The path is copied because the caller's view may be gone by the time the load runs. A failed
    // load shows only later, as a completed request with a null asset.
    S().pending.push_back({request, std::string(path), type});
    return request;
}

void Resources::ProcessPending() {
    // Loads queued while completing (from a callback) wait for the next frame.
    std::vector<Store::Pending> batch;
    batch.swap(S().pending);
    for (auto& p : batch) {
        // The request's handle is set before Complete, so callbacks can read the asset and the
        // unload pass below sees it in use.
        p.request->mAsset = Ref<Object>(Load(p.path, p.type));
        p.request->Complete();
    }
    // Taken out of the store before the work starts, so a request made by a releaser or callback
    // gets a new operation for the next call.
    if (std::shared_ptr<AsyncOperation> release = std::move(S().release)) {
        S().release.reset();
        UnloadUnusedAssets();
        // A releaser may add another; the copy keeps the walk valid.
        auto releasers = S().releasers;
        for (auto& [key, releaser] : releasers)
            releaser();
        release->Complete();
    }
    AssetBundle::ProcessPending();
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssetsAsync() {
    Store& s = S();
    // Calls made before the next ProcessPending share one operation and one pass.
    if (!s.release)
        s.release = std::make_shared<AsyncOperation>();
    return s.release;
}

void Resources::AddUnusedReleaser(const std::string& rKey, Releaser rReleaser) {
    if (!rReleaser) {
        Log::Warning(Format("A releaser of unused assets without a body was refused ({0})", rKey));
        return;
    }
    for (auto& entry : S().releasers) {
        if (entry.first == rKey) {
            entry.second = std::move(rReleaser);
            return;
        }
    }
    S().releasers.emplace_back(rKey, std::move(rReleaser));
}

DataAsset* Resources::Instantiate(const DataAsset& asset) {
    std::unique_ptr<Reflected> copy = CloneObject(asset);
    auto* data = dynamic_cast<DataAsset*>(copy.get());
    if (!data) {
        Log::Error(Format("Cannot copy the asset {0}", asset.GetName()));
        return nullptr;
    }
    copy.release();
    data->SetName(asset.GetName() + "(Clone)");
    data->Pin();
    // Copies are kept outside the path cache, which is all UnloadUnusedAssets walks, so they last
    // until Destroy or Clear.
    S().instances.emplace_back(data);
    return data;
}

void Resources::Destroy(Object* asset) {
    if (!asset)
        return;
    // Marking comes before the erase frees the object. A data asset found in neither container is
    // only marked.
    if (auto* d = dynamic_cast<DataAsset*>(asset))
        d->MarkAssetDestroyed();
    Store& s = S();
    for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it) {
        if (it->second.get() == asset) {
            s.loaded.erase(it);
            return;
        }
    }
    for (auto it = s.instances.begin(); it != s.instances.end(); ++it) {
        if (it->get() == asset) {
            s.instances.erase(it);
            return;
        }
    }
}

int Resources::UnloadUnusedAssets() {
    Store& s = S();
    int released = 0;
    // If freeing one asset drops the last handle to another, that one goes in this pass only when
    // the walk has yet to reach it, otherwise in a later one.
    for (auto it = s.loaded.begin(); it != s.loaded.end();) {
        auto* d = dynamic_cast<DataAsset*>(it->second.get());
        bool pinned = d && d->IsPinned();
        // Only the object's own reference to its life block means no handle points here.
        if (!pinned && it->second->LifeBlock().use_count() == 1) {
            it = s.loaded.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

// Drops assets, copies and queued work, whose requests are not completed. The root, providers,
// reference readers and releasers stay installed.
void Resources::Clear() {
    Store& s = S();
    s.loaded.clear();
    s.instances.clear();
    s.pending.clear();
    s.release.reset();
}

// Includes assets marked destroyed that are still held here.
size_t Resources::LoadedCount() {
    return S().loaded.size() + S().instances.size();
}

}  // namespace tw
