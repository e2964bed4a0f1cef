/*
 * Turns a noise setting into a point-filtered float texture shown by a material, so a height map
 * can be seen without building an island. With automatic updates on, a changed value leads from
 * OnValidate to DoGeneratorHightMap, which asks RefreshSize for the generator and texture, draws
 * octave offsets from the seed and copies the finished heights into the texture. Generators are
 * kept per process type, while one texture serves them all.
 */
#include "game/islandgen/HightMapGeneratorDebug.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/ERandom.h"
#include "game/islandgen/CPUHightMapGenerator.h"
#include "game/islandgen/GPUHightMapGenerator.h"

namespace Skerrow::WorldGenerator {

namespace {
// Gives -1 for a value outside the array, so a number cast into the enum cannot index past the
// slots.
int TypeIndex(EProcessType type) {
    const int i = static_cast<int>(type);
    return (i >= 0 && i < HightMapGeneratorDebug::kProcessTypes) ? i : -1;
}
}  // namespace

void HightMapGeneratorDebug::OnValidate() {
    if (Size < 1)
        Size = 1;
    if (AutoUpdate)
        DoGeneratorHightMap();
}

HightMapGenerator* HightMapGeneratorDebug::Generator(EProcessType type) const {
    const int i = TypeIndex(type);
    return i < 0 ? nullptr : mHightMapGenerator[static_cast<size_t>(i)].get();
}

HightMapGenerator* HightMapGeneratorDebug::RefreshSize() {
    const int i = TypeIndex(Type);
    if (i < 0) {
        tw::Log::Error(
            tw::Format("HightMapGeneratorDebug: no process type {0}", static_cast<int>(Type)),
            this);
        return nullptr;
    }
    // Tested before the slot is touched, so a refused size leaves the earlier generator and
    // preview in place.
    if (Size < 1 || Size > HightMapGenerator::MaxSize) {
        tw::Log::Error(
            tw::Format("HightMapGeneratorDebug: a preview of size {0} is not possible", Size),
            this);
        return nullptr;
    }
    auto& slot = mHightMapGenerator[static_cast<size_t>(i)];
    bool resized = false;
    if (!slot) {
        if (Type == EProcessType::GPU) {
            auto gpu = std::make_unique<GPUHightMapGenerator>();
            gpu->CSHightMap = CSHightMap;
            slot = std::move(gpu);
        } else {
            slot = std::make_unique<CPUHightMapGenerator>();
        }
        slot->Reset(Size);
        resized = true;
    }
    if (slot->Size() != Size) {
        slot->Reset(Size);
        resized = true;
    }
    if (resized || !mTargetTexture) {
        if (tw::Texture2D* old = mTargetTexture.Get())
            tw::Object::DestroyImmediate(old);
        mTargetTexture =
            tw::Texture2D::Create(Size, Size, tw::TextureFormat::RFloat, false, "HightMapPreview");
        if (tw::Texture2D* t = mTargetTexture.Get())
            t->SetFilterMode(tw::FilterMode::Point);
        // The material still refers to the destroyed texture at this point, so it has to be bound
        // to the new one.
        if (tw::Material* m = DebugMaterial.Get())
            m->SetTexture("_MainTex", mTargetTexture.Get());
    }
    return slot.get();
}

void HightMapGeneratorDebug::DoGeneratorHightMap() {
    HightMapGenerator* generator = RefreshSize();
    if (generator == nullptr)
        return;
    // A fresh random source per run makes the same seed, offset and setting give the same octave
    // offsets again.
    ERandom random(static_cast<uint32_t>(Seed));
    const std::vector<tw::Vector2> offsets = Setting.GetRandomOctaveOffset(Offset, random);
    generator->DoGenerator(Setting, offsets);
    if (tw::Texture2D* t = mTargetTexture.Get()) {
        t->SetPixelData(generator->Data());
        t->Apply();
    }
}

}  // namespace Skerrow::WorldGenerator
