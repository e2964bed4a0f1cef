/*
 * Rebuilds a debug island on demand or when its setting changes, keeping the setting's Gen pointer
 * on the island that last claimed it.
 */
#include "game/islandgen/IslandDebug.h"

namespace Skerrow::WorldGenerator {

IslandDebug::~IslandDebug() {
    Unregister();
}

void IslandDebug::OnDestroy() {
    Unregister();
    Island::OnDestroy();
}

void IslandDebug::Unregister() {
    // Gen is cleared only while it still points here, so another island that has since claimed the
    // same setting stays registered.
    if (IslandGeneratorSetting* setting = Setting.Get(); setting != nullptr && setting->Gen == this)
        setting->Gen = nullptr;
}

void IslandDebug::OnMenuDoGenerator() {
    IslandGeneratorSetting* setting = Setting.Get();
    if (setting == nullptr)
        return;
    setting->Gen = this;
    DoGenerator(setting, Seed, true);
    if (tw::Material* material = HightMapDebug.Get())
        material->SetTexture("_MainTex", HightMapGen().HightMapTexture());
}

void IslandDebug::OnChanged() {
    if (IslandGeneratorSetting* setting = Setting.Get())
        setting->Gen = this;
    if (AutoRefresh)
        OnMenuDoGenerator();
}

}  // namespace Skerrow::WorldGenerator
