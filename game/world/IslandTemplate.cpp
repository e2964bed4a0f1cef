#include "game/world/IslandTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/IslandPrefab.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kIsland = "Island";
constexpr const char* kNavTile = "IslandNavTile";

tw::GameObject* BuildNavTile() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kNavTile);
    // The template pool takes every library template as a pooled object.
    root->AddComponent<Skerrow::GameObjectPrefab>();
    root->AddComponent<tw::NavMeshSurface>();
    return root;
}

tw::GameObject* BuildIsland() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kIsland);
    root->SetLayer(tw::LayerMask::NameToLayer("Island"));
    auto* island = root->AddComponent<IslandPrefab>();
    // A child of the template itself: each copy points to its own, and the generator fills
    // it rather than making another.
    tw::GameObject* ground = tw::GameObject::Create("Mesh", root->GetTransform());
    ground->SetLayer(root->GetLayer());
    island->LODPrefab = tw::Ref<tw::GameObject>(ground);
    island->NavMeshPrefab = tw::Ref<tw::GameObject>(TemplateLibrary::Get(kNavTile));
    return root;
}

}  // namespace

void RegisterIslandTemplate() {
    if (!TemplateLibrary::Contains(kNavTile))
        TemplateLibrary::Register(kNavTile, &BuildNavTile);
    if (!TemplateLibrary::Contains(kIsland))
        TemplateLibrary::Register(kIsland, &BuildIsland);
}

}  // namespace Game::Tidewend
