/*
 * Turns arbitrary bytes into a catalogue or a bundle and sends whatever parses through the
 * ordinary load calls. Input that is refused counts as a normal result, and what was opened is
 * unloaded before returning, so one input does not affect the next.
 */
#include "AssetFuzzTargets.h"

#include <exception>
#include <span>
#include <string>

#include "AssetsFixture.h"
#include "engine/resources/AssetBundle.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/ReflectSerializerBinary.h"
#include "framework/serialization/SerializerBinaryException.h"

namespace Skerrow::testing {

int FuzzCatalogueAttach(const uint8_t* rData, size_t nSize) {
    RegisterAssetTypes();
    auto archive = std::make_shared<ABInfoArchive>();
    try {
        BinaryReader reader(std::span<const uint8_t>(rData, nSize));
        if (!ReflectSerializerBinary::DeserializeInto(*archive, tw::TypeOf<ABInfoArchive>(),
                                                      reader))
            return 0;
    } catch (const SerializerBinaryException&) {
        return 0;
    }
    // A new loader for each input, so no names are carried over from the previous one.
    TestLoader loader;
    try {
        // Nothing is expected at this path, so the loads below exercise name lookup and failed
        // opening, not real bundle contents.
        loader.AddAssetBundleInfo(*archive, "/nonexistent/fuzz", false);
    } catch (const std::invalid_argument&) {
        // A load name repeated inside the catalogue.
    }
    for (const auto& [loadName, bundle] : loader.AssetToBundle())
        loader.LoadAsset(loadName, tw::TypeOf<tw::Object>());
    loader.UnloadAll();
    return 0;
}

int FuzzBundleOpen(const uint8_t* rData, size_t nSize) {
    RegisterAssetTypes();
    tw::AssetBundle* bundle =
        tw::AssetBundle::LoadFromMemory(std::string(reinterpret_cast<const char*>(rData), nSize));
    if (!bundle)
        return 0;
    for (const std::string& path : bundle->GetAllAssetNames())
        bundle->LoadAsset(path, tw::TypeOf<tw::Object>());
    bundle->Unload();
    return 0;
}

}  // namespace Skerrow::testing
