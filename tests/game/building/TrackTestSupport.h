#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/building/BuildingAlgenFloor.h"
#include "game/building/BuildingAnchor.h"
#include "game/building/BuildingFloor.h"
#include "game/building/BuildingLadder.h"
#include "game/building/BuildingPillar.h"
#include "game/building/BuildingRegistration.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/building/BuildingTrack.h"
#include "game/building/BuildingWall.h"
#include "game/building/GameBuildingManager.h"
#include "game/hub/IWorldModel.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/game/hub/NullWorldModel.h"

namespace Game::Tidewend::Testing {

// A world module that only knows where the player is; installed while it lives.
class TrackWorld : public NullWorldModel {
  public:
    TrackWorld() { IWorldModel::SetCurrent(this); }
    ~TrackWorld() override {
        if (IWorldModel::Current() == this)
            IWorldModel::SetCurrent(nullptr);
    }
    TrackWorld(const TrackWorld&) = delete;
    TrackWorld& operator=(const TrackWorld&) = delete;

    tw::Vector3 Player;

    tw::Vector3 PlayerPosition() const override { return Player; }
};

// The kinds of piece the rules tell apart, with the extents the ship's pieces have.
enum class Kind { Floor, Anchor, Net, Wall, Ladder, Storage, Post };

// A track as the tests compare it: its cell under the manager and its turn.
struct TrackAt {
    Vector3Int cell;
    EBuildingRotation rotation = EBuildingRotation::None;
    bool operator==(const TrackAt&) const = default;
};

// A building manager on a grid of 40 cells per edge (-20..19) with the code-built track
// template in the pool; pieces are placed straight into their cells.
class TrackShip {
  public:
    static constexpr int32_t kGridSize = 40;

    TrackShip() {
        RegisterBuildingTypes();
        mPreviousCopyHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        tw::GameObject* root = tw::GameObject::Create("BuildingRoot");
        root->SetLayer(tw::LayerMask::NameToLayer("ShipBuilding"));
        manager = root->AddComponent<GameBuildingManager>();
        manager->InializeGridMap(kGridSize);
    }

    ~TrackShip() {
        manager->ClearBuildingTrack();
        for (tw::GameObject* go : made)
            tw::Object::DestroyImmediate(go);
        tw::Object::DestroyImmediate(manager->GetGameObject());
        for (auto& [name, pool] : map->NameToPrefabs) {
            if (tw::GameObject* parked = pool->FreeParent.Get())
                tw::Object::DestroyImmediate(parked);
        }
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        tw::InstallComponentCopyHooks(mPreviousCopyHooks);
    }

    TrackShip(const TrackShip&) = delete;
    TrackShip& operator=(const TrackShip&) = delete;

    // A piece of the kind, not in the grid, with no parent.
    Building& Make(Kind eKind, tw::Transform* rParent = nullptr) {
        tw::GameObject* go = tw::GameObject::Create("Piece", rParent);
        made.push_back(go);
        Building* piece = nullptr;
        switch (eKind) {
            case Kind::Floor:
                piece = go->AddComponent<BuildingFloor>();
                break;
            case Kind::Anchor:
                piece = go->AddComponent<BuildingAnchor>();
                break;
            case Kind::Net:
                piece = go->AddComponent<BuildingShoujiwang>();
                break;
            case Kind::Wall:
                piece = go->AddComponent<BuildingWall>();
                break;
            case Kind::Ladder:
                piece = go->AddComponent<BuildingLadder>();
                break;
            case Kind::Storage:
                piece = go->AddComponent<BuildingAlgenFloor>();
                break;
            case Kind::Post:
                piece = go->AddComponent<BuildingPillar>();
                break;
        }
        switch (eKind) {
            case Kind::Floor:
            case Kind::Anchor:
            case Kind::Net:
                piece->Min = {-2, 0, -2};
                piece->Max = {2, 0, 2};
                break;
            case Kind::Wall:
                piece->Min = {-2, 0, 0};
                piece->Max = {2, 3, 0};
                break;
            case Kind::Ladder:
                piece->Min = {-1, 0, -1};
                piece->Max = {1, 3, 1};
                break;
            case Kind::Storage:
                piece->Min = {-1, 0, -1};
                piece->Max = {1, 1, 1};
                break;
            case Kind::Post:
                piece->Min = {0, 0, 0};
                piece->Max = {0, 3, 0};
                break;
        }
        return *piece;
    }

    // A piece of the kind in its cells at the grid position, turned.
    Building& Place(Kind eKind, Vector3Int rCell,
                    EBuildingRotation eRotation = EBuildingRotation::Forward) {
        Building& piece = Make(eKind, manager->GetTransform());
        piece.GetTransform()->SetLocalPosition(BuildingManager::GPositionToPosition(rCell));
        piece.DoRotation(eRotation);
        manager->OnCreateBuilding(&piece);
        return piece;
    }

    // The player at the centre of that cell.
    void PlayerAt(Vector3Int rCell) {
        world.Player =
            manager->GetTransform()->GetPosition() + BuildingManager::GPositionToPosition(rCell);
    }

    // The rebuild of one frame with this ghost.
    void Rebuild(Building& rGhost) {
        manager->ClearBuildingTrack();
        rGhost.RefreshBuildingTrack(world.PlayerPosition(), *manager);
    }

    std::vector<TrackAt> Tracks() const {
        std::vector<TrackAt> out;
        for (const BuildingTrack* track : manager->BuildingTrackList) {
            out.push_back(
                {BuildingManager::PositionToGPosition(track->GetTransform()->GetLocalPosition()),
                 track->Rotation});
        }
        return out;
    }

    TrackWorld world;
    std::unique_ptr<PrefabMap> map;
    GameBuildingManager* manager = nullptr;
    std::vector<tw::GameObject*> made;

  private:
    tw::ComponentCopyHooks mPreviousCopyHooks;
};

// Sixty pieces on a 5 x 4 deck: twenty floors, fourteen walls on the outer edges clear of
// the corners, a storage or a ladder on every floor and six floors one storey up.
inline void BuildSixtyPieceShip(TrackShip& rShip) {
    for (int32_t x = -10; x <= 10; x += 5) {
        for (int32_t z = -10; z <= 5; z += 5) {
            rShip.Place(Kind::Floor, {x, 0, z});
            const bool ladder = (x == 10 && z == 5) || (x == -10 && z == -10);
            rShip.Place(ladder ? Kind::Ladder : Kind::Storage, {x, 1, z});
        }
    }
    for (int32_t z = -10; z <= 5; z += 5) {
        rShip.Place(Kind::Wall, {-12, 1, z}, EBuildingRotation::Left);
        rShip.Place(Kind::Wall, {12, 1, z}, EBuildingRotation::Right);
    }
    for (int32_t x = -5; x <= 5; x += 5) {
        rShip.Place(Kind::Wall, {x, 1, -12}, EBuildingRotation::Back);
        rShip.Place(Kind::Wall, {x, 1, 7}, EBuildingRotation::Forward);
    }
    for (int32_t x = -5; x <= 5; x += 5) {
        rShip.Place(Kind::Floor, {x, 5, -10});
        rShip.Place(Kind::Floor, {x, 5, 5});
    }
}

}  // namespace Game::Tidewend::Testing
