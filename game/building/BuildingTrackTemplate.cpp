#include "game/building/BuildingTrackTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/building/BuildingTrack.h"
#include "game/building/GameBuildingManager.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kTrackLayer = "BuildingTrack";

// No renderer: a track is seen only through the ghost it moves.
tw::GameObject* BuildTrack() {
    tw::GameObject* root =
        tw::GameObject::CreateTemplate(GameBuildingManager::kBuildingTrackPrefab);
    const int layer = tw::LayerMask::NameToLayer(kTrackLayer);
    if (layer < 0)
        tw::Log::Error(
            "Building_Track: the layer BuildingTrack is missing; the track stays on "
            "the default layer");
    else
        root->SetLayer(layer);
    // The box before the track, which looks it up when a copy is made.
    root->AddComponent<tw::BoxCollider>();
    root->AddComponent<BuildingTrack>();
    return root;
}

}  // namespace

void RegisterBuildingTrackTemplate() {
    if (!TemplateLibrary::Contains(GameBuildingManager::kBuildingTrackPrefab))
        TemplateLibrary::Register(GameBuildingManager::kBuildingTrackPrefab, &BuildTrack);
}

}  // namespace Game::Tidewend
