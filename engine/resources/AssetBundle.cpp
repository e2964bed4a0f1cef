/*
 * Opens packed bundle files and makes objects from their entries on demand. Each way of loading
 * ends in Open, which checks the whole table of entries, adds the bundle to the list of open ones
 * and registers its scenes by name. Assets are built on first request by the reader for their kind
 * and then kept with the entry; references inside them are resolved by path across the open
 * bundles. Asynchronous calls only queue work, which runs when ProcessPending is called. Unload
 * undoes all this and deletes the bundle itself.
 */
#include "engine/resources/AssetBundle.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/SceneData.h"
#include "engine/serialize/FieldJson.h"
#include "engine/serialize/JsonValue.h"

namespace tw {

namespace {

// Path length (2), kind (1), offset (4), size (4) and at least one path byte.
constexpr size_t kMinEntryBytes = 12;

// A cursor over bytes it does not own. A read that does not fit returns false and changes neither
// the position nor the output. Invariant: pos never exceeds the size, so Remaining cannot wrap
// round.
struct ByteReader {
    std::string_view bytes;
    size_t pos = 0;

    size_t Remaining() const { return bytes.size() - pos; }
    template <class T>
    bool Read(T& rOut) {
        if (Remaining() < sizeof(T))
            return false;
        // Puts the number together byte by byte, lowest first, so the result does not depend on
        // the machine's byte order or on alignment: 34 12 reads as 0x1234. The cast through
        // uint8_t keeps a byte above 0x7F from being sign-extended.
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[pos + i])) << (8 * i);
        rOut = static_cast<T>(v);
        pos += sizeof(T);
        return true;
    }
    bool Text(size_t n, std::string& rOut) {
        if (Remaining() < n)
            return false;
        rOut.assign(bytes.substr(pos, n));
        pos += n;
        return true;
    }
};

// State shared by all bundles. The bundles in `open` are owned here, so the pointers handed out
// elsewhere are only borrowed.
struct Registry {
    std::vector<std::unique_ptr<AssetBundle>> open;
    std::vector<std::function<void()>> pending;
    std::array<AssetBundle::KindReader, kAssetBundleEntryKinds> readers;
    bool defaults = false;
};

Registry& R();

// File name without folders and last extension: "maps/cave.old.json" gives "cave.old". A name that
// starts with its only dot, such as ".cave", is kept whole.
std::string Stem(std::string_view rPath) {
    size_t slash = rPath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? rPath : rPath.substr(slash + 1);
    size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

bool ParseJson(const AssetBundleSource& rSource, JsonValue& rOut) {
    std::string error;
    if (JsonValue::Parse(rSource.bytes, rOut, &error))
        return true;
    Log::Error(Format("AssetBundle {0}: {1} cannot be read: {2}", rSource.bundle.BundleName(),
                      rSource.path, error));
    return false;
}

// Copies the bytes, so the text does not depend on the bundle's buffer.
AssetBundleMade ReadText(const AssetBundleSource& rSource) {
    AssetBundleMade made;
    made.owned = std::make_unique<TextAsset>(std::string(rSource.bytes));
    return made;
}

// Makes the object named by "$type" and fills it from the same JSON. A failure returns an empty
// result, which Build reports as an entry that cannot be loaded.
AssetBundleMade ReadData(const AssetBundleSource& rSource) {
    AssetBundleMade made;
    JsonValue root;
    if (!ParseJson(rSource, root))
        return made;
    const JsonValue* name = root.Find("$type");
    const TypeInfo* base = TypeOf<DataAsset>();
    const TypeInfo* type = name && name->IsString() ? TypeRegistry::Get().ResolveSubclass(
                                                          name->GetString(), base, rSource.path)
                                                    : nullptr;
    if (!type || !type->CanCreate()) {
        Log::Error(Format("AssetBundle {0}: {1} names no data asset class",
                          rSource.bundle.BundleName(), rSource.path));
        return made;
    }
    // Owns the new object until it is filled, so the early returns below free it.
    std::unique_ptr<Reflected> object(type->New());
    auto* asset = dynamic_cast<DataAsset*>(object.get());
    if (!asset)
        return made;
    JsonReadContext context;
    // Lets fields that refer to other bundle entries load them while this object is being read.
    context.readRef = &AssetBundle::ReadReference;
    ReadResult r = FromJsonValue(type->FromReflected(asset), *type, root, &context);
    if (!r) {
        Log::Error(Format("AssetBundle {0}: {1} cannot be read: {2}", rSource.bundle.BundleName(),
                          rSource.path, r.error));
        return made;
    }
    // `object` and `asset` point to the same object through different types, so one owner has to
    // let go before the other takes over.
    object.release();
    made.owned.reset(asset);
    return made;
}

// The result goes into `shared` and not `owned`, so the entry keeps only a reference to it.
AssetBundleMade ReadTemplate(const AssetBundleSource& rSource) {
    AssetBundleMade made;
    JsonValue tree;
    if (ParseJson(rSource, tree))
        made.shared =
            SceneData::Build(tree, nullptr, true, rSource.path, &AssetBundle::ReadReference);
    return made;
}

// Built on first use. The standard readers are put in just once, so one replaced through
// SetKindReader is not overwritten by later calls. A kind without a standard reader stays empty
// until one is set.
Registry& R() {
    static Registry registry;
    if (!registry.defaults) {
        registry.defaults = true;
        registry.readers[static_cast<int>(AssetBundleEntryKind::Text)] = ReadText;
        registry.readers[static_cast<int>(AssetBundleEntryKind::Data)] = ReadData;
        registry.readers[static_cast<int>(AssetBundleEntryKind::Template)] = ReadTemplate;
    }
    return registry;
}

// An empty file counts as read; Parse then turns it down for lack of a header.
bool ReadWholeFile(const std::string& rPath, std::string& rOut) {
    std::ifstream in(rPath, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    rOut = ss.str();
    return !in.bad();
}

}  // namespace

AssetBundle* AssetBundleCreateRequest::Bundle() const {
    return mBundle.Get();
}

AssetBundle::~AssetBundle() = default;

// Replaces the reader for entries built from now on. Objects that were built before stay as they
// are.
void AssetBundle::SetKindReader(AssetBundleEntryKind rKind, KindReader rReader) {
    auto index = static_cast<size_t>(rKind);
    if (index >= R().readers.size()) {
        Log::Error(Format("AssetBundle: no kind {0}", static_cast<int>(index)));
        return;
    }
    R().readers[index] = std::move(rReader);
}

AssetBundle* AssetBundle::LoadFromFile(const std::string& rPath) {
    std::string bytes;
    if (rPath.empty() || !ReadWholeFile(rPath, bytes)) {
        Log::Error(Format("AssetBundle: cannot read the file \"{0}\"", rPath));
        return nullptr;
    }
    return Open(std::move(bytes), rPath);
}

AssetBundle* AssetBundle::LoadFromMemory(std::string rBytes, std::string_view rWhere) {
    return Open(std::move(rBytes), rWhere);
}

// Nothing is read before ProcessPending runs. The job shares ownership of the request, so it can
// finish even if the caller has dropped its pointer. The request completes on failure too, with no
// bundle in it.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& rPath) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    R().pending.push_back([request, rPath] {
        request->mBundle = Ref<AssetBundle>(LoadFromFile(rPath));
        request->Complete();
    });
    return request;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::string rBytes) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    // Held through a pointer, because std::function may copy the job and the bytes should not be
    // copied with it; it also lets the job move them out.
    auto bytes = std::make_shared<std::string>(std::move(rBytes));
    R().pending.push_back([request, bytes] {
        request->mBundle = Ref<AssetBundle>(LoadFromMemory(std::move(*bytes)));
        request->Complete();
    });
    return request;
}

// On any failure the unfinished bundle is deleted and nothing has been registered. The name is
// stored in the file, so the check for a bundle already open can only follow Parse.
AssetBundle* AssetBundle::Open(std::string rBytes, std::string_view rWhere) {
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->mBytes = std::move(rBytes);
    std::string error;
    if (!bundle->Parse(error)) {
        Log::Error(Format("AssetBundle {0}: {1}", rWhere, error));
        return nullptr;
    }
    if (FindLoaded(bundle->mBundleName)) {
        Log::Error(Format("AssetBundle {0}: a bundle named {1} is open already", rWhere,
                          bundle->mBundleName));
        return nullptr;
    }
    bundle->SetName(bundle->mBundleName);
    AssetBundle* raw = bundle.get();
    R().open.push_back(std::move(bundle));
    // Comes last, so that scene names are registered only for a bundle that is in the open list.
    raw->RegisterScenes();
    return raw;
}

// Layout: magic, version, name length and name, entry count, then the entries, and after them the
// data they point to. All numbers and ranges are checked here, and the rest of the class relies on
// it when it cuts out entry bytes or picks a reader.
bool AssetBundle::Parse(std::string& rError) {
    ByteReader r{mBytes};
    uint32_t magic = 0, version = 0, nameLength = 0, count = 0;
    if (!r.Read(magic) || magic != kMagic) {
        rError = "not an asset bundle";
        return false;
    }
    if (!r.Read(version) || version != kVersion) {
        rError = Format("version {0} is not supported", version);
        return false;
    }
    if (!r.Read(nameLength) || nameLength == 0 || nameLength > r.Remaining() ||
        !r.Text(nameLength, mBundleName)) {
        rError = "the bundle name runs past the end";
        return false;
    }
    // Bounds the count by the bytes left before memory is reserved for it: with 120 bytes left, at
    // most 10 entries of 12 bytes can follow.
    if (!r.Read(count) || count > r.Remaining() / kMinEntryBytes) {
        rError = Format("the entry count {0} does not fit the file", count);
        return false;
    }
    mEntries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        uint16_t pathLength = 0;
        uint8_t kind = 0;
        if (!r.Read(pathLength) || pathLength == 0 || !r.Text(pathLength, e.path) ||
            !r.Read(kind) || !r.Read(e.offset) || !r.Read(e.size)) {
            rError = Format("entry {0} runs past the end", i);
            return false;
        }
        // Build uses the kind as an index into the readers, so it has to be in range.
        if (kind >= kAssetBundleEntryKinds) {
            rError = Format("entry {0} has the unknown kind {1}", e.path, static_cast<int>(kind));
            return false;
        }
        e.kind = static_cast<AssetBundleEntryKind>(kind);
        // The index stores the position the entry is about to get, and copies the path before the
        // entry is moved away.
        if (!mIndex.emplace(e.path, mEntries.size()).second) {
            rError = Format("entry {0} appears twice", e.path);
            return false;
        }
        mEntries.push_back(std::move(e));
    }
    // Only known after the table has been read, hence the second loop.
    const uint64_t dataStart = r.pos;
    for (const Entry& e : mEntries) {
        // Data may not start inside the header or table. The sum is taken in 64 bits, because
        // offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32 bits and pass.
        if (e.offset < dataStart || uint64_t{e.offset} + e.size > mBytes.size()) {
            rError = Format("entry {0} lies outside the file", e.path);
            return false;
        }
    }
    return true;
}

// The pointer stays valid for the life of the bundle, as entries are added only while parsing.
const AssetBundle::Entry* AssetBundle::Find(std::string_view rPath) const {
    auto it = mIndex.find(std::string(rPath));
    return it == mIndex.end() ? nullptr : &mEntries[it->second];
}

AssetBundle::Entry* AssetBundle::Find(std::string_view rPath) {
    // Removing const is allowed here because this overload is called on a bundle that is not
    // const.
    return const_cast<Entry*>(std::as_const(*this).Find(rPath));
}

AssetBundle* AssetBundle::FindLoaded(std::string_view rName) {
    for (const auto& b : R().open)
        if (b->mBundleName == rName)
            return b.get();
    return nullptr;
}

// A snapshot of borrowed pointers: unloading a bundle leaves its pointer in the list dangling.
std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> out;
    for (const auto& b : R().open)
        out.push_back(b.get());
    return out;
}

bool AssetBundle::Contains(std::string_view rPath) const {
    return Find(rPath) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const Entry& e : mEntries)
        if (e.kind != AssetBundleEntryKind::Scene)
            out.push_back(e.path);
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    for (const Entry& e : mEntries)
        if (e.kind == AssetBundleEntryKind::Scene)
            out.push_back(e.path);
    return out;
}

// Returns the object of an entry, made on the first call and the same one afterwards. A failed
// entry stores nothing, so the next request tries again.
Object* AssetBundle::Build(Entry& rEntry) {
    if (rEntry.object)
        return rEntry.object.Get();
    if (rEntry.kind == AssetBundleEntryKind::Scene) {
        Log::Error(
            Format("AssetBundle {0}: {1} is a scene; load it by name", mBundleName, rEntry.path));
        return nullptr;
    }
    const KindReader& reader = R().readers[static_cast<size_t>(rEntry.kind)];
    if (!reader) {
        Log::Error(
            Format("AssetBundle {0}: nothing reads the kind of {1}", mBundleName, rEntry.path));
        return nullptr;
    }
    // A reference back to an entry being built (a cycle) reads as none.
    if (rEntry.building)
        return nullptr;
    AssetBundleSource source{std::string_view(mBytes).substr(rEntry.offset, rEntry.size),
                             rEntry.path, *this};
    // Marks the entry while its reader runs, since the reader may come back here through
    // ReadReference. If A refers to B and B back to A, B is finished with an empty reference and A
    // then gets B.
    rEntry.building = true;
    AssetBundleMade made = reader(source);
    rEntry.building = false;
    // Taken before `owned` is moved into the entry; the move changes the owner but not the
    // address.
    Object* object = made.owned ? made.owned.get() : made.shared;
    if (!object) {
        Log::Error(Format("AssetBundle {0}: {1} cannot be loaded", mBundleName, rEntry.path));
        return nullptr;
    }
    object->SetName(Stem(rEntry.path));
    rEntry.owned = std::move(made.owned);
    rEntry.object = Ref<Object>(object);
    return object;
}

// An object of another class gives null without a log line. It stays built, so a later call with a
// fitting class finds it ready.
Object* AssetBundle::LoadAsset(std::string_view rPath, const TypeInfo* rType) {
    if (!rType) {
        Log::Error(Format("AssetBundle {0}: loading {1} needs a class", mBundleName, rPath));
        return nullptr;
    }
    Entry* entry = Find(rPath);
    if (!entry) {
        Log::Error(Format("AssetBundle {0} holds no {1}", mBundleName, rPath));
        return nullptr;
    }
    Object* object = Build(*entry);
    if (!object)
        return nullptr;
    const TypeInfo* actual = TypeOfObject(*object);
    return actual && actual->IsAssignableTo(rType) ? object : nullptr;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view rPath,
                                                                const TypeInfo* rType) {
    auto request = std::make_shared<AssetBundleRequest>();
    // The path is copied because the caller's view may be gone when the job runs. The bundle is
    // held as a Ref and looked up again then; if there is none, the request still completes,
    // without an asset.
    R().pending.push_back(
        [request, self = Ref<AssetBundle>(this), path = std::string(rPath), rType] {
            if (AssetBundle* bundle = self.Get())
                request->mAsset = Ref<Object>(bundle->LoadAsset(path, rType));
            request->Complete();
        });
    return request;
}

// Bundles are searched in the order they were opened and the first that holds the path decides. If
// its entry cannot be built, the result is null and later bundles are not asked.
Object* AssetBundle::ResolveReference(std::string_view rPath) {
    for (const auto& b : R().open) {
        if (Entry* e = b->Find(rPath))
            return b->Build(*e);
    }
    return nullptr;
}

// Expects an object such as {"$bundle": "path"}. Any other shape gives an empty reference, without
// an error.
Ref<Object> AssetBundle::ReadReference(const JsonValue& rRef) {
    if (!rRef.IsObject())
        return {};
    const JsonValue* path = rRef.Find("$bundle");
    if (!path || !path->IsString())
        return {};
    return Ref<Object>(ResolveReference(path->GetString()));
}

void AssetBundle::RegisterScenes() {
    for (const Entry& e : mEntries) {
        if (e.kind != AssetBundleEntryKind::Scene)
            continue;
        // Each scene can be loaded by short name or full path: "maps/cave.json" registers "cave"
        // and "maps/cave.json". When both are equal, the second is skipped.
        for (const std::string& name : {Stem(e.path), e.path}) {
            // A name that is taken stays with its first owner. Only names registered here are
            // recorded, so Unload does not remove those of others.
            if (SceneManager::IsSceneRegistered(name) ||
                std::find(mSceneNames.begin(), mSceneNames.end(), name) != mSceneNames.end()) {
                continue;
            }
            SceneManager::RegisterScene(name,
                                        [self = Ref<AssetBundle>(this), path = e.path](Scene&) {
                                            if (AssetBundle* bundle = self.Get())
                                                bundle->BuildScene(path);
                                        });
            mSceneNames.push_back(name);
        }
    }
}

// Runs each time the scene is loaded and parses the JSON anew, as scenes are not kept like assets.
// Without an "objects" array nothing is built.
void AssetBundle::BuildScene(const std::string& rPath) {
    const Entry* e = Find(rPath);
    if (!e)
        return;
    JsonValue scene;
    AssetBundleSource source{std::string_view(mBytes).substr(e->offset, e->size), e->path, *this};
    if (!ParseJson(source, scene))
        return;
    if (const JsonValue* objects = scene.Find("objects"); objects && objects->IsArray()) {
        for (const JsonValue& o : objects->Items())
            SceneData::Build(o, nullptr, false, rPath, &AssetBundle::ReadReference);
    }
}

// Deletes the bundle: after the call neither it nor the objects made from its entries may be used.
void AssetBundle::Unload() {
    // Goes first, so that no scene can be started from a bundle that is being taken apart.
    for (const std::string& name : mSceneNames)
        SceneManager::UnregisterScene(name);
    mSceneNames.clear();
    for (Entry& e : mEntries) {
        // The object is destroyed while `owned` still holds its memory, which is freed on the next
        // line.
        if (Object* o = e.object.Get())
            Object::DestroyImmediate(o);
        e.owned.reset();
        e.object = Ref<Object>();
    }
    MarkDestroyed();
    auto& open = R().open;
    auto it =
        std::find_if(open.begin(), open.end(), [this](const auto& b) { return b.get() == this; });
    if (it != open.end()) {
        // Moved out first, so that the list is in order again before the destructor runs. The
        // bundle is deleted at the end of this block, so no member may be touched after it.
        std::unique_ptr<AssetBundle> self = std::move(*it);
        open.erase(it);
    }
}

void AssetBundle::UnloadAllAssetBundles() {
    // Each Unload removes its bundle from the list, which ends the loop; iterating over the list
    // would break as it shrinks.
    while (!R().open.empty())
        R().open.back()->Unload();
}

void AssetBundle::ProcessPending() {
    std::vector<std::function<void()>> batch;
    // Jobs may queue further jobs. Those go into the emptied list and wait for the next call, so
    // the batch being run does not change under the loop.
    batch.swap(R().pending);
    for (auto& job : batch)
        job();
}

}  // namespace tw
