/*
 * Feeds arbitrary bytes to the asset catalogue reader and to the bundle reader, then loads
 * whatever they accepted. Each target returns 0 for rejected input as well as for accepted input,
 * so only a crash or an unexpected exception counts as a finding. RegisterAssetFuzzTargets makes
 * both available by name.
 */
#include "tests/fuzz/AssetFuzzTargets.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/AssetBundle.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/assets/AssetsRegistration.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/ReflectSerializerBinary.h"
#include "framework/serialization/SerializerBinaryException.h"
#include "tests/fuzz/FuzzRegistry.h"

namespace tw::fuzz {

namespace {

// The attach step of a catalogue read from bytes rather than a file.
struct FuzzLoader : Skerrow::AssetBundleLoader {
    using Skerrow::AssetBundleLoader::AddAssetBundleInfo;
};

void EnsureTypes() {
    // The static initialiser runs once per process, however many inputs follow, and turns off
    // console logging for the run.
    static const bool once = [] {
        Skerrow::RegisterAssetTypes();
        Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
}

}  // namespace

int FuzzCatalogueAttach(const uint8_t* data, size_t size) {
    EnsureTypes();
    Skerrow::ABInfoArchive archive;
    try {
        // The span only views the bytes, so data must outlive the reader.
        Skerrow::BinaryReader reader(std::span<const uint8_t>(data, size));
        // Bad input shows itself either as false or as a SerializerBinaryException; both are
        // normal ends here.
        if (!Skerrow::ReflectSerializerBinary::DeserializeInto(
                archive, TypeOf<Skerrow::ABInfoArchive>(), reader)) {
            return 0;
        }
    } catch (const Skerrow::SerializerBinaryException&) {
        return 0;
    }
    FuzzLoader loader;
    try {
        // The bundles are attached under a made-up directory, so the target depends on the input
        // alone.
        loader.AddAssetBundleInfo(archive, "/nonexistent/fuzz", false);
    } catch (const std::invalid_argument&) {
        // A load name repeated inside the catalogue fails the attach.
    }
    // Runs even after a failed attach, over whatever entries were added by then. The results are
    // ignored.
    for (const auto& [loadName, bundle] : loader.AssetToBundle())
        loader.LoadAsset(loadName, TypeOf<Object>());
    loader.UnloadAll();
    return 0;
}

int FuzzBundleOpen(const uint8_t* data, size_t size) {
    EnsureTypes();
    // Built with an explicit size, so zero bytes in the input do not cut the string short.
    AssetBundle* bundle =
        AssetBundle::LoadFromMemory(std::string(reinterpret_cast<const char*>(data), size));
    // Null means the bytes were not accepted as a bundle.
    if (!bundle)
        return 0;
    // Asks for the base type Object, so assets of every kind are requested.
    for (const std::string& path : bundle->GetAllAssetNames())
        bundle->LoadAsset(path, TypeOf<Object>());
    bundle->Unload();
    return 0;
}

void RegisterAssetFuzzTargets() {
    FuzzRegistry::Add("catalogue-attach", &FuzzCatalogueAttach);
    FuzzRegistry::Add("bundle-open", &FuzzBundleOpen);
}

}  // namespace tw::fuzz
