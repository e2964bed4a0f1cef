#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/resources/DataAsset.h"

namespace tw {

// An asynchronous load: done in a later frame, with the asset or null.
class ResourceRequest : public AsyncOperation {
  public:
    Object* Asset() const { return mAsset.Get(); }

  private:
    friend class Resources;
    Ref<Object> mAsset;
};

// The resource folder (assets/resources): assets loaded by path without extension, each
// loaded once and shared. Data assets are "<path>.json"; text assets "<path>.txt",
// ".csv" or ".json" read as text.
class Resources {
  public:
    // The folder that holds the resources; by default the game's assets/resources, or
    // the TIDEWEND_RESOURCES environment variable.
    static void SetRoot(std::string folder);
    static const std::string& Root();

    // The asset at `path` if it is of class `type` (or a subclass); null otherwise. No file
    // at the path, or a file whose "$type" is another data asset class, gives null without
    // a message: a caller that needs the asset says so. A file that cannot be read, or
    // whose "$type" names no data asset class, is logged and gives null.
    static Object* Load(std::string_view path, const TypeInfo* type);
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, TypeOf<T>()));
    }
    static TextAsset* LoadText(std::string_view path);
    // Assets made at run time instead of read from files (sprites drawn by code): a load of
    // `type` or of a base of it asks the provider first, and falls back to the files when
    // it gives null. A second provider for the same type replaces the first.
    using Provider = std::function<Object*(std::string_view path)>;
    static void SetProvider(const TypeInfo* type, Provider provider);

    // Queues a load that completes in a later frame (the frame loop runs ProcessPending
    // once per frame). Routines wait on the request.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const TypeInfo* type);
    // Completes the queued loads, in the order they were asked for.
    static void ProcessPending();

    // An independent copy of a data asset with the same saved field values; the store
    // owns it and pins it.
    static DataAsset* Instantiate(const DataAsset& asset);

    // Ends an asset's life (handles read absent); the next load reads the file again.
    static void Destroy(Object* asset);
    // Releases loaded assets that are neither pinned nor referenced by any handle.
    static int UnloadUnusedAssets();
    // The same release together with every added releaser (run-time render assets), done
    // at the next ProcessPending; routines wait on it. Asks made before then share one
    // release.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssetsAsync();
    // Another store of assets the asynchronous release empties of unused ones; returns how
    // many it freed. Added once per store (a second add of the same key replaces it).
    using Releaser = std::function<int()>;
    static void AddUnusedReleaser(const std::string& rKey, Releaser rReleaser);
    // Forgets every asset (tests).
    static void Clear();
    // Number of assets the store holds.
    static size_t LoadedCount();

    // How a data asset's reference field is read: {"<key>": "name"} goes to the reader
    // added for that key (a template by name, a material by path); a second reader of a key
    // replaces the first. A reference no reader takes, or an unknown name, reads as none.
    using ReferenceReader = std::function<Ref<Object>(const std::string& rName)>;
    static void SetReferenceReader(const std::string& rKey, ReferenceReader rReader);
};

}  // namespace tw
