#include "game/pool/PrefabMap.h"

#include "engine/core/Component.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

// The drag image and the shark are components of classes above the pool; their
// handles reach the engine object, whose game object is the template.
tw::GameObject* TemplateOf(const std::shared_ptr<tw::detail::Life>& rLife) {
    if (!rLife || !rLife->alive)
        return nullptr;
    const auto* component = dynamic_cast<const tw::Component*>(rLife->object);
    return component ? component->GetGameObject() : nullptr;
}

}  // namespace

void PrefabMap::Initialize() {
    for (const auto& prefab : Prefabs)
        AddPrefab(prefab.Get());
    for (const auto& prefab : UIPrefabs)
        AddPrefab(prefab.Get());
    for (auto& floating : FloatingPrefabs) {
        if (!floating.Prefab.Get() && !floating.PrefabName.empty())
            floating.Prefab = TemplateLibrary::Get(floating.PrefabName);
        AddPrefab(floating.Prefab.Get());
    }
    if (!WorldChunkPrefab.Get() && TemplateLibrary::Contains(kWorldChunkTemplate))
        WorldChunkPrefab = TemplateLibrary::Get(kWorldChunkTemplate);
    if (tw::GameObject* chunk = WorldChunkPrefab.Get())
        mWorldChunkPool = std::make_unique<Skerrow::GOPool>(chunk, nullptr);
    for (const auto& island : IslandPrefabs)
        AddPrefab(island.Prefab.Get());
    if (tw::GameObject* drag = TemplateOf(ItemSlotDragPrefab.LifeBlockRaw()))
        AddPrefab(drag);
    if (tw::GameObject* shark = TemplateOf(SharkPrefab.LifeBlockRaw()))
        AddPrefab(shark);
    // After the authored ones, so that an authored template of a name wins.
    for (const std::string& name : TemplateLibrary::Names())
        if (name != kWorldChunkTemplate)
            AddPrefab(TemplateLibrary::Get(name));
}

}  // namespace Game::Tidewend
