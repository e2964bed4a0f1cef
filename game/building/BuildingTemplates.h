#pragma once

namespace Game::Tidewend {

// The template names of the ship pieces, as the building table's SpawnPrefab names them.
namespace BuildingTemplates {
inline constexpr const char* kFloor = "Building_Floor";
inline constexpr const char* kReinforcedFloor = "Building_ReinforcedFloor";
inline constexpr const char* kRoof = "Building_Roof";
inline constexpr const char* kNet = "Building_Net";
inline constexpr const char* kAnchor = "Building_Anchor";
inline constexpr const char* kWall = "Building_Wall";
inline constexpr const char* kDoor = "Building_Door";
inline constexpr const char* kWindowWall = "Building_WindowWall";
inline constexpr const char* kIronWall = "Building_IronWall";
inline constexpr const char* kRailing = "Building_Railing";
inline constexpr const char* kPillar = "Building_Pillar";
inline constexpr const char* kLadder = "Building_Ladder";
inline constexpr const char* kStairs = "Building_Stairs";
inline constexpr const char* kStorage = "Building_Storage";
inline constexpr const char* kWorkbench = "Building_Workbench";
inline constexpr const char* kFurnace = "Building_Furnace";
inline constexpr const char* kGrill = "Building_Grill";
inline constexpr const char* kPurifier = "Building_Purifier";
inline constexpr const char* kLoom = "Building_Loom";
}  // namespace BuildingTemplates

// The code-built ship-piece templates, each registered once.
void RegisterBuildingTemplates();
// Its parts: walls, the post, ladder and steps; what stands on a floor.
void RegisterWallTemplates();
void RegisterFacilityTemplates();

}  // namespace Game::Tidewend
