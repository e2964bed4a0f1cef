/*
 * Registers one template builder for each row of kDrops, so that a drop can be found by its name.
 * A row gives the name and a type; BuildDrop turns it into a cube with a collider, a body and the
 * pick-up components, and the type picks the material. The builders handed to TemplateLibrary take
 * no arguments, so the table is expanded at compile time into one BuildDropAt function per row.
 * kBuilders and kDrops share the same index, and RegisterDropItemTemplates walks them together.
 */
#include "game/objects/DropItemTemplates.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/objects/ItemPrefab.h"
#include "game/objects/PickHUDComponent.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

// Item types, for the tint.
enum class Kind { Material, Food, Item, Tool, Building, Equip };

// One row of the table. The name serves as the registry key, the template's object name and the
// start of its mesh name; the type affects nothing but the material.
struct Drop {
    // A string literal in kDrops, so the pointer stays valid for the whole run.
    const char* Name;
    Kind Type;
};

// The DropPrefab names of the item table; a content test keeps the two in step.
constexpr std::array kDrops = std::to_array<Drop>({
    {"Drop_Wood", Kind::Material},
    {"Drop_Plastic", Kind::Material},
    {"Drop_Stone", Kind::Material},
    {"Drop_Leaf", Kind::Material},
    {"Drop_Rope", Kind::Material},
    {"Drop_Scrap", Kind::Material},
    {"Drop_Nail", Kind::Material},
    {"Drop_Rag", Kind::Material},
    {"Drop_Cloth", Kind::Material},
    {"Drop_Sand", Kind::Material},
    {"Drop_Clay", Kind::Material},
    {"Drop_Glass", Kind::Material},
    {"Drop_IronOre", Kind::Material},
    {"Drop_IronIngot", Kind::Material},
    {"Drop_Charcoal", Kind::Material},
    {"Drop_SteelIngot", Kind::Material},
    {"Drop_CopperOre", Kind::Material},
    {"Drop_CopperIngot", Kind::Material},
    {"Drop_GoldOre", Kind::Material},
    {"Drop_GoldIngot", Kind::Material},
    {"Drop_Hide", Kind::Material},
    {"Drop_Leather", Kind::Material},
    {"Drop_Bone", Kind::Material},
    {"Drop_Feather", Kind::Material},
    {"Drop_Seaweed", Kind::Material},
    {"Drop_Shell", Kind::Material},
    {"Drop_Pearl", Kind::Material},
    {"Drop_Resin", Kind::Material},
    {"Drop_Bottle", Kind::Material},
    {"Drop_FishBone", Kind::Material},
    {"Drop_Herb", Kind::Material},
    {"Drop_Coconut", Kind::Food},
    {"Drop_RawFish", Kind::Food},
    {"Drop_GrilledFish", Kind::Food},
    {"Drop_Potato", Kind::Food},
    {"Drop_BakedPotato", Kind::Food},
    {"Drop_Banana", Kind::Food},
    {"Drop_Berry", Kind::Food},
    {"Drop_Mushroom", Kind::Food},
    {"Drop_RawTuna", Kind::Food},
    {"Drop_GrilledTuna", Kind::Food},
    {"Drop_SeaweedSoup", Kind::Food},
    {"Drop_FishSoup", Kind::Food},
    {"Drop_MushroomSoup", Kind::Food},
    {"Drop_FruitPlatter", Kind::Food},
    {"Drop_CoconutFish", Kind::Food},
    {"Drop_MushroomSkewer", Kind::Food},
    {"Drop_FreshWater", Kind::Item},
    {"Drop_Bandage", Kind::Item},
    {"Drop_Salve", Kind::Item},
    {"Drop_FirstAidKit", Kind::Item},
    {"Drop_CoconutWater", Kind::Item},
    {"Drop_Hammer", Kind::Tool},
    {"Drop_Hook", Kind::Tool},
    {"Drop_Pole", Kind::Tool},
    {"Drop_Oar", Kind::Tool},
    {"Drop_WoodSpear", Kind::Tool},
    {"Drop_StoneAxe", Kind::Tool},
    {"Drop_StonePickaxe", Kind::Tool},
    {"Drop_IronAxe", Kind::Tool},
    {"Drop_IronPickaxe", Kind::Tool},
    {"Drop_SteelAxe", Kind::Tool},
    {"Drop_SteelPickaxe", Kind::Tool},
    {"Drop_MetalHook", Kind::Tool},
    {"Drop_GoodPole", Kind::Tool},
    {"Drop_MetalOar", Kind::Tool},
    {"Drop_IronSpear", Kind::Tool},
    {"Drop_Machete", Kind::Tool},
    {"Drop_SteelHarpoon", Kind::Tool},
    {"Drop_BoneSpear", Kind::Tool},
    {"Drop_Floor", Kind::Building},
    {"Drop_Wall", Kind::Building},
    {"Drop_Pillar", Kind::Building},
    {"Drop_Ladder", Kind::Building},
    {"Drop_Railing", Kind::Building},
    {"Drop_Door", Kind::Building},
    {"Drop_WindowWall", Kind::Building},
    {"Drop_Roof", Kind::Building},
    {"Drop_ReinforcedFloor", Kind::Building},
    {"Drop_IronWall", Kind::Building},
    {"Drop_Stairs", Kind::Building},
    {"Drop_Net", Kind::Building},
    {"Drop_Anchor", Kind::Building},
    {"Drop_Workbench", Kind::Building},
    {"Drop_Furnace", Kind::Building},
    {"Drop_Storage", Kind::Building},
    {"Drop_Grill", Kind::Building},
    {"Drop_Purifier", Kind::Building},
    {"Drop_Loom", Kind::Building},
    {"Drop_ClothHood", Kind::Equip},
    {"Drop_LeafArmor", Kind::Equip},
    {"Drop_ClothLegs", Kind::Equip},
    {"Drop_LeafShoes", Kind::Equip},
    {"Drop_ClothShoulder", Kind::Equip},
    {"Drop_ClothGloves", Kind::Equip},
    {"Drop_LeafBag", Kind::Equip},
    {"Drop_ClothBracer", Kind::Equip},
    {"Drop_ShellRing", Kind::Equip},
    {"Drop_FishBoneNecklace", Kind::Equip},
    {"Drop_Club", Kind::Equip},
    {"Drop_LeatherCap", Kind::Equip},
    {"Drop_LeatherArmor", Kind::Equip},
    {"Drop_LeatherLegs", Kind::Equip},
    {"Drop_LeatherBoots", Kind::Equip},
    {"Drop_LeatherShoulder", Kind::Equip},
    {"Drop_LeatherGloves", Kind::Equip},
    {"Drop_LeatherBag", Kind::Equip},
    {"Drop_BoneBracer", Kind::Equip},
    {"Drop_PearlRing", Kind::Equip},
    {"Drop_FeatherNecklace", Kind::Equip},
    {"Drop_BoneKnife", Kind::Equip},
    {"Drop_IronHelmet", Kind::Equip},
    {"Drop_IronArmor", Kind::Equip},
    {"Drop_IronLegs", Kind::Equip},
    {"Drop_IronBoots", Kind::Equip},
    {"Drop_IronShoulder", Kind::Equip},
    {"Drop_IronGloves", Kind::Equip},
    {"Drop_IronBelt", Kind::Equip},
    {"Drop_IronBracer", Kind::Equip},
    {"Drop_CopperRing", Kind::Equip},
    {"Drop_CopperNecklace", Kind::Equip},
    {"Drop_IronSword", Kind::Equip},
    {"Drop_SteelHelmet", Kind::Equip},
    {"Drop_SteelArmor", Kind::Equip},
    {"Drop_SteelLegs", Kind::Equip},
    {"Drop_SteelBoots", Kind::Equip},
    {"Drop_GoldRing", Kind::Equip},
    {"Drop_GoldNecklace", Kind::Equip},
    {"Drop_SteelSword", Kind::Equip},
    {"Drop_WreckHelmet", Kind::Equip},
    {"Drop_WreckArmor", Kind::Equip},
    {"Drop_WreckLegs", Kind::Equip},
    {"Drop_WreckBoots", Kind::Equip},
    {"Drop_WreckShoulder", Kind::Equip},
    {"Drop_WreckGloves", Kind::Equip},
    {"Drop_WreckBelt", Kind::Equip},
    {"Drop_WreckBracer", Kind::Equip},
    {"Drop_WreckRing", Kind::Equip},
    {"Drop_WreckNecklace", Kind::Equip},
    {"Drop_WreckCutlass", Kind::Equip},
    {"Drop_SharkToothNecklace", Kind::Equip},
    {"Drop_AbyssRing", Kind::Equip},
});

// Edge of the cube, used for collider and mesh alike so that what is seen matches what is hit.
constexpr float kCubeSize = 0.35f;
constexpr float kCubeMass = 0.5f;
// A layer the pick-up finder overlaps.
constexpr const char* kPickLayer = "FloatingCollect";

// Used when the resource folder lacks the type's material.
tw::Color Tint(Kind rKind) {
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a Kind is added; without a case of its own it would come out white.
    switch (rKind) {
        case Kind::Material:
            return tw::Color(0.62f, 0.45f, 0.28f);
        case Kind::Food:
            return tw::Color(0.45f, 0.75f, 0.30f);
        case Kind::Item:
            return tw::Color(0.40f, 0.70f, 0.90f);
        case Kind::Tool:
            return tw::Color(0.60f, 0.62f, 0.66f);
        case Kind::Building:
            return tw::Color(0.85f, 0.72f, 0.48f);
        case Kind::Equip:
            return tw::Color(0.62f, 0.42f, 0.80f);
    }
    // Reached only by a value outside the enumerators, since each of the six returns above.
    return tw::Color(1.0f, 1.0f, 1.0f);
}

// Gives the end of the material asset's name: Kind::Food leads to "Materials/Drop_Food". Changing
// a word here makes BuildDrop ask for another asset, and the Tint colour is used if there is none.
const char* KindName(Kind rKind) {
    switch (rKind) {
        case Kind::Material:
            return "Material";
        case Kind::Food:
            return "Food";
        case Kind::Item:
            return "Item";
        case Kind::Tool:
            return "Tool";
        case Kind::Building:
            return "Building";
        case Kind::Equip:
            return "Equip";
    }
    // Like the white in Tint, a fallback for a value without a case; the asset asked for would be
    // "Materials/Drop_Other".
    return "Other";
}

// A small tinted cube with a body, which the pick-up finder sees.
tw::GameObject* BuildDrop(const Drop& rDrop) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rDrop.Name);
    root->SetLayer(tw::LayerMask::NameToLayer(kPickLayer));
    root->AddComponent<ItemPrefab>();
    root->AddComponent<PickHUDComponent>()->PickHUDName = PickHUDLabel::kItem;
    const tw::Vector3 size(kCubeSize, kCubeSize, kCubeSize);
    root->AddComponent<tw::BoxCollider>()->SetSize(size);
    root->AddComponent<tw::Rigidbody>()->SetMass(kCubeMass);
    // Named after the drop, so each drop asks for its own mesh name although all the cubes have
    // the same size.
    tw::Mesh* cube = tw::MeshBuilder::Box(std::string(rDrop.Name) + "_Cube", size);
    // The name holds only the type, so drops of one type ask for the same material: wood and stone
    // both get "Materials/Drop_Material".
    tw::Material* tint =
        tw::MaterialAsset::Resolve(std::string("Materials/Drop_") + KindName(rDrop.Type),
                                   tw::Shaders::kStandard, Tint(rDrop.Type));
    root->AddComponent<tw::MeshFilter>()->SetSharedMesh(cube);
    root->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(tint);
    return root;
}

// Carries the row number as a template argument, because a function without parameters has no
// other way here to learn which drop to build. Index 0 builds Drop_Wood and index 31 builds
// Drop_Coconut.
template <size_t I>
tw::GameObject* BuildDropAt() {
    return BuildDrop(kDrops[I]);
}

// Unpacks the sequence 0, 1, 2 and so on into one function address per index, in order. A sequence
// of three gives an array of three builders, for rows 0, 1 and 2.
template <size_t... I>
constexpr std::array<TemplateLibrary::Builder, sizeof...(I)> MakeBuilders(
    std::index_sequence<I...>) {
    return {&BuildDropAt<I>...};
}

// The length comes from kDrops, so a new row gets its builder without a change here. kDrops must
// stay constexpr and be defined above, because its size is a template argument.
constexpr auto kBuilders = MakeBuilders(std::make_index_sequence<kDrops.size()>());

}  // namespace

void RegisterDropItemTemplates() {
    // Index i must mean the same row in both arrays; kBuilders is made from the row numbers in
    // order, which keeps that true when rows are moved or inserted.
    for (size_t i = 0; i < kDrops.size(); ++i) {
        // A name already registered keeps its builder, so calling this again adds nothing. If a
        // name stood in the table twice, the first row would win.
        if (!TemplateLibrary::Contains(kDrops[i].Name))
            TemplateLibrary::Register(kDrops[i].Name, kBuilders[i]);
    }
}

}  // namespace Game::Tidewend
