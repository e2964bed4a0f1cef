#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"

namespace tw {

class AssetBundle;
class JsonValue;

// What an entry of a bundle holds; the number is written in the file.
enum class AssetBundleEntryKind : uint8_t {
    Text = 0,       // a text asset (any bytes)
    Data = 1,       // a data asset, {"$type": class, fields...}
    Template = 2,   // a scene-object tree, as the resource folder writes templates
    Scene = 3,      // {"objects": [...]}, loadable by name while the bundle is open
    Material = 4,   // {"Shader": name, "Color": {r,g,b,a}, "MainTex": {"$bundle": path}}
    Mesh = 5,       // the binary mesh layout of AssetBundleBuilder::MeshBytes
    Texture = 6,    // a PNG file
    AudioClip = 7,  // the binary clip layout of AssetBundleBuilder::ClipBytes
};
inline constexpr int kAssetBundleEntryKinds = 8;

// A bundle opened in a later frame (the resource store's per-frame step completes it).
class AssetBundleCreateRequest : public AsyncOperation {
  public:
    AssetBundle* Bundle() const;

  private:
    friend class AssetBundle;
    Ref<AssetBundle> mBundle;
};

// An asset of a bundle loaded in a later frame; null when it could not be loaded.
class AssetBundleRequest : public AsyncOperation {
  public:
    Object* Asset() const { return mAsset.Get(); }

  private:
    friend class AssetBundle;
    Ref<Object> mAsset;
};

// What a kind reader gets: the entry's bytes, full path and bundle. References in the
// bytes are written {"$bundle": "full/path"} and resolve through ResolveReference.
struct AssetBundleSource {
    std::string_view bytes;
    const std::string& path;
    AssetBundle& bundle;
};

// What a kind reader makes: an object the bundle owns, or one owned elsewhere (a render
// asset store) that the bundle destroys with itself.
struct AssetBundleMade {
    std::unique_ptr<Object> owned;
    Object* shared = nullptr;
};

// A packed asset archive: a magic, a version, the bundle's name, an entry table (full
// path, kind, offset, size) and the entries' bytes. Opening checks every count, offset and
// size against the file and keeps the bytes; an asset is built on its first load and kept
// until the bundle is unloaded. A bundle whose name is open already is refused.
class AssetBundle final : public Object {
  public:
    static constexpr uint32_t kMagic = 0x42415754u;  // "TWAB" read little-endian
    static constexpr uint32_t kVersion = 1;

    // Null with one error line when the file is missing, malformed or already open.
    static AssetBundle* LoadFromFile(const std::string& rPath);
    static AssetBundle* LoadFromMemory(std::string rBytes, std::string_view rWhere = "memory");
    // Completed in a later frame, with the bundle or null.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& rPath);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::string rBytes);

    static AssetBundle* FindLoaded(std::string_view rName);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // The asset at a full path in any open bundle, of any class; null when none holds it.
    static Object* ResolveReference(std::string_view rPath);
    // Reads {"$bundle": path} references for kind readers; null for other shapes.
    static Ref<Object> ReadReference(const JsonValue& rRef);
    static void UnloadAllAssetBundles();
    // Completes the queued opens and loads, in the order they were asked for.
    static void ProcessPending();

    using KindReader = std::function<AssetBundleMade(const AssetBundleSource&)>;
    // Installed by the service that owns the kind (render for meshes, materials, textures);
    // a second reader of a kind replaces the first.
    static void SetKindReader(AssetBundleEntryKind rKind, KindReader rReader);

    const std::string& BundleName() const { return mBundleName; }
    bool Contains(std::string_view rPath) const;
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;

    // The asset at the full path when it is of class rType (or a subclass); null otherwise,
    // a mismatch silently, anything else with one error line.
    Object* LoadAsset(std::string_view rPath, const TypeInfo* rType);
    template <class T>
    T* LoadAsset(std::string_view rPath) {
        return dynamic_cast<T*>(LoadAsset(rPath, TypeOf<T>()));
    }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view rPath,
                                                       const TypeInfo* rType);

    // Closes the bundle: every object loaded from it is destroyed (handles read absent),
    // its scenes are no longer loadable, and the bundle itself is freed.
    void Unload();

    ~AssetBundle() override;

  private:
    struct Entry {
        std::string path;
        AssetBundleEntryKind kind;
        uint32_t offset;
        uint32_t size;
        std::unique_ptr<Object> owned;
        Ref<Object> object;
        bool building = false;
    };

    AssetBundle() = default;
    static AssetBundle* Open(std::string rBytes, std::string_view rWhere);
    bool Parse(std::string& rError);
    const Entry* Find(std::string_view rPath) const;
    Entry* Find(std::string_view rPath);
    Object* Build(Entry& rEntry);
    void RegisterScenes();
    void BuildScene(const std::string& rPath);

    std::string mBytes;
    std::string mBundleName;
    std::vector<Entry> mEntries;
    std::unordered_map<std::string, size_t> mIndex;
    std::vector<std::string> mSceneNames;
};

}  // namespace tw
