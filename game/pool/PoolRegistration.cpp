/*
 * Registers the two weighted template kinds with the engine's reflection and installs the reader
 * that turns a "$template" name into an object. The framework's scene types and the item types go
 * first, as FloatingPrefabData holds a list of ItemGenerator.
 */
#include "game/pool/PoolRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/Resources.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/pool/FloatingPrefabData.h"
#include "game/pool/IslandPrefabData.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

void RegisterPoolTypes() {
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterItemsTypes();
    tw::Class<FloatingPrefabData>("Game.Tidewend.FloatingPrefabData")
        .Field("Probability", &FloatingPrefabData::Probability)
        .Field("Prefab", &FloatingPrefabData::Prefab)
        .Field("PrefabName", &FloatingPrefabData::PrefabName)
        .Field("GeneratorItems", &FloatingPrefabData::GeneratorItems)
        .Field("GeneratorItemMinCount", &FloatingPrefabData::GeneratorItemMinCount)
        .Field("GeneratorItemMaxCount", &FloatingPrefabData::GeneratorItemMaxCount);
    tw::Class<IslandPrefabData>("Game.Tidewend.IslandPrefabData")
        .Field("Probability", &IslandPrefabData::Probability)
        .Field("Prefab", &IslandPrefabData::Prefab);
    // A data asset names a code-built template by its name.
    tw::Resources::SetReferenceReader("$template", [](const std::string& rName) {
        // Runs when a reference is read, not at registration, so the builder must be registered by
        // then. The first read of a name builds its template; an unknown name is logged and gives
        // an empty reference.
        return tw::Ref<tw::Object>(TemplateLibrary::Get(rName));
    });
}

}  // namespace Game::Tidewend
