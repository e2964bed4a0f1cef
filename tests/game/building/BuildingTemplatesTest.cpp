/*
 * Checks the piece templates against the building and craft tables read from the source tree. Each
 * test walks the rows of the building table, fetches the template a row names and compares its
 * components, flags, footprint, collider and meshes with the rules for its kind. The kind comes
 * from the exact class of the piece and is held against a list kept by hand, so a new row has to
 * be sorted there as well. Sizes are worked out in grid cells and compared with a small tolerance
 * in world units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/MeshRenderer.h"
#include "game/building/BuildingAlgenFloor.h"
#include "game/building/BuildingAnchor.h"
#include "game/building/BuildingFloor.h"
#include "game/building/BuildingLadder.h"
#include "game/building/BuildingPillar.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/building/BuildingWall.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/data/GameData.h"
#include "game/data/TableLoader.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using tw::Vector3;

constexpr float kCell = Building::kGridSize;
// Slack for sums of floats; cells are hundreds of times larger, so it can't hide a shift by a
// cell.
constexpr float kEps = 1e-3f;

// The kinds the building table's pieces are made of.
enum class Kind { Floor, Anchor, Net, Wall, Ladder, Facility, Pillar };

// The names make a failed kind check readable, as it would otherwise print bare enum values.
const char* NameOf(Kind eKind) {
    switch (eKind) {
        case Kind::Floor:
            return "BuildingFloor";
        case Kind::Anchor:
            return "BuildingAnchor";
        case Kind::Net:
            return "BuildingShoujiwang";
        case Kind::Wall:
            return "BuildingWall";
        case Kind::Ladder:
            return "BuildingLadder";
        case Kind::Facility:
            return "BuildingAlgenFloor";
        case Kind::Pillar:
            return "BuildingPillar";
    }
    // Reached just by a value outside the enum, since each kind returns above.
    return "?";
}

// The exact run-time class, not a base.
Kind KindOf(const Building& rPiece, bool& rKnown) {
    rKnown = true;
    // The reference is to the base class, and typeid gives the class of the object behind it. A
    // dynamic_cast would not do, because anchors and nets are floors by descent and would be taken
    // for plain ones.
    const std::type_info& type = typeid(rPiece);
    if (type == typeid(BuildingFloor))
        return Kind::Floor;
    if (type == typeid(BuildingAnchor))
        return Kind::Anchor;
    if (type == typeid(BuildingShoujiwang))
        return Kind::Net;
    if (type == typeid(BuildingWall))
        return Kind::Wall;
    if (type == typeid(BuildingLadder))
        return Kind::Ladder;
    if (type == typeid(BuildingAlgenFloor))
        return Kind::Facility;
    if (type == typeid(BuildingPillar))
        return Kind::Pillar;
    // The kind returned below means nothing in this case, so callers have to look at rKnown first.
    rKnown = false;
    return Kind::Floor;
}

// Which kind each template of the table is; a row missing here fails until it is sorted.
const std::map<std::string, Kind>& ExpectedKinds() {
    // The kind follows the behaviour, not the look: a roof is a floor, a door or railing is a
    // wall, and stairs are a ladder. There are 19 entries, as many as the table has rows.
    static const std::map<std::string, Kind> kinds{
        {"Building_Floor", Kind::Floor},        {"Building_ReinforcedFloor", Kind::Floor},
        {"Building_Roof", Kind::Floor},         {"Building_Net", Kind::Net},
        {"Building_Anchor", Kind::Anchor},      {"Building_Wall", Kind::Wall},
        {"Building_Door", Kind::Wall},          {"Building_WindowWall", Kind::Wall},
        {"Building_IronWall", Kind::Wall},      {"Building_Railing", Kind::Wall},
        {"Building_Ladder", Kind::Ladder},      {"Building_Stairs", Kind::Ladder},
        {"Building_Pillar", Kind::Pillar},      {"Building_Storage", Kind::Facility},
        {"Building_Workbench", Kind::Facility}, {"Building_Furnace", Kind::Facility},
        {"Building_Grill", Kind::Facility},     {"Building_Purifier", Kind::Facility},
        {"Building_Loom", Kind::Facility},
    };
    return kinds;
}

// Holds the two corners of a box along the axes, used for both cells and meshes so that they can
// be compared side by side.
struct Box {
    Vector3 Min;
    Vector3 Max;
};

// The footprint's cells as a box in the piece's frame, from cell edge to cell edge.
Box CellBox(const Building& rPiece) {
    // Cells are centred on whole numbers, so an edge lies half a cell further out. Cells -2 to 2
    // give (-2 - 0.5) * 0.6 = -1.5 up to 1.5, and the single layer 0 gives -0.3 to 0.3.
    auto edge = [](const Vector3Int& rCell, float fSide) {
        return Vector3(static_cast<float>(rCell.x) + fSide, static_cast<float>(rCell.y) + fSide,
                       static_cast<float>(rCell.z) + fSide) *
               kCell;
    };
    return {edge(rPiece.Min, -0.5f), edge(rPiece.Max, 0.5f)};
}

// Every mesh of the template, which stands unturned at the origin.
Box MeshBox(const tw::GameObject& rRoot) {
    // Starts inside out, so the first mesh sets both corners. Without any mesh it stays that way
    // and fails the checks made on it.
    Box box{Vector3(1e9f, 1e9f, 1e9f), Vector3(-1e9f, -1e9f, -1e9f)};
    for (const tw::MeshRenderer* renderer : rRoot.GetComponentsInChildren<tw::MeshRenderer>(true)) {
        // World bounds serve as bounds in the piece's frame here, because the template is neither
        // moved nor turned.
        const tw::Bounds b = renderer->GetWorldBounds();
        box.Min = {std::min(box.Min.x, b.Min().x), std::min(box.Min.y, b.Min().y),
                   std::min(box.Min.z, b.Min().z)};
        box.Max = {std::max(box.Max.x, b.Max().x), std::max(box.Max.y, b.Max().y),
                   std::max(box.Max.z, b.Max().z)};
    }
    return box;
}

// Both ends belong to the range and are widened by kEps, so a collider that fills its cells
// exactly still passes.
bool Within(float fValue, float fLow, float fHigh) {
    return fValue >= fLow - kEps && fValue <= fHigh + kEps;
}

// The authored building table with the game's piece templates.
class BuildingTemplatesTest : public Testing::PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Read from the source tree, so the tests see the table as it is authored and do not
        // depend on the working directory.
        std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/resources/Tables/BuildingTable.csv");
        std::stringstream text;
        text << in.rdbuf();
        const tw::TypeInfo& type = *tw::TypeOf<GameData>();
        // The table to fill is picked by its member name, so the other tables of GameData stay
        // untouched; the recipe test adds a second one in the same way.
        TableLoader::LoadTable(&table, type, *type.FindMember("BuildingTable"), "BuildingTable.csv",
                               text.str());
    }
    void TearDown() override {
        // The copies go before the templates they were made from, and both before the base fixture
        // takes its world down.
        for (tw::GameObject* go : made)
            tw::Object::DestroyImmediate(go);
        TemplateLibrary::ClearBuilt();
        PlayerTest::TearDown();
    }

    GameData table;
    // Copies made by a test and destroyed by TearDown, so that they are freed even when an ASSERT
    // leaves the test early.
    std::vector<tw::GameObject*> made;
};

TEST_F(BuildingTemplatesTest, EveryRowOfTheTableHasATemplateThatBuildsAPiece) {
    // The other tests loop over the rows, and a loop over no rows would pass, so the number of
    // rows is pinned here.
    ASSERT_EQ(table.BuildingTable.size(), 19u);
    for (const DataItemBuilding& row : table.BuildingTable) {
        SCOPED_TRACE(row.SpawnPrefab);
        ASSERT_TRUE(TemplateLibrary::Contains(row.SpawnPrefab));
        const tw::GameObject* root = TemplateLibrary::Get(row.SpawnPrefab);
        ASSERT_NE(root, nullptr);
        // Two Building components on one object would make it unclear which of them the grid and
        // the flags belong to.
        EXPECT_EQ(root->GetComponents<Building>().size(), 1u);
        EXPECT_NE(root->GetComponent<DestructibleBuildingComponent>(), nullptr);
        const auto* collider = root->GetComponent<tw::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        // A side of zero makes the product zero, so a flat collider is caught on whichever axis it
        // is flat.
        EXPECT_GT(collider->GetSize().x * collider->GetSize().y * collider->GetSize().z, 0.0f);
        EXPECT_FALSE(root->GetComponentsInChildren<tw::MeshRenderer>(true).empty());

        // A copy keeps what the template authored.
        const Building& authored = *root->GetComponent<Building>();
        tw::GameObject* copy = tw::Instantiate(root);
        ASSERT_NE(copy, nullptr);
        // Handed over at once, before the next check that can end the test.
        made.push_back(copy);
        const Building* piece = copy->GetComponent<Building>();
        ASSERT_NE(piece, nullptr);
        // Compares run-time classes, as both variables are of the base type and a copy cut down to
        // a base would look the same otherwise.
        EXPECT_EQ(typeid(*piece), typeid(authored));
        EXPECT_EQ(piece->Min, authored.Min);
        EXPECT_EQ(piece->Max, authored.Max);
        EXPECT_EQ(piece->OnlyTrack, authored.OnlyTrack);
        EXPECT_EQ(piece->AlignFloor, authored.AlignFloor);
        EXPECT_EQ(piece->InFloorBuilding, authored.InFloorBuilding);
        // Matches anchors and nets as well, since they descend from BuildingFloor and carry its
        // first-layer flag.
        if (const auto* floor = dynamic_cast<const BuildingFloor*>(&authored)) {
            EXPECT_EQ(dynamic_cast<const BuildingFloor*>(piece)->OnlyFirstLayer,
                      floor->OnlyFirstLayer);
        }
        // The catch box is authored per template, so a net copied with default values would catch
        // in the wrong place.
        if (const auto* net = dynamic_cast<const BuildingShoujiwang*>(&authored)) {
            const auto* caught = dynamic_cast<const BuildingShoujiwang*>(piece);
            EXPECT_EQ(caught->CenterOffset, net->CenterOffset);
            EXPECT_EQ(caught->Size, net->Size);
        }
        EXPECT_NE(copy->GetComponent<DestructibleBuildingComponent>(), nullptr);
        EXPECT_NE(copy->GetComponent<tw::BoxCollider>(), nullptr);
    }
}

// The editor refuses a piece without a recipe, even a held one.
TEST_F(BuildingTemplatesTest, EveryRowOfTheTableHasARecipe) {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/resources/Tables/CraftTable.csv");
    std::stringstream text;
    text << in.rdbuf();
    const tw::TypeInfo& type = *tw::TypeOf<GameData>();
    TableLoader::LoadTable(&table, type, *type.FindMember("CraftTable"), "CraftTable.csv",
                           text.str());
    for (const DataItemBuilding& row : table.BuildingTable) {
        // A recipe belongs to a piece by equal Id. The search gives the end of the table when
        // there is none, and the check below must stop the test before that iterator is read.
        const auto recipe =
            std::find_if(table.CraftTable.begin(), table.CraftTable.end(),
                         [&row](const DataItemCraft& rCraft) { return rCraft.Id == row.Id; });
        ASSERT_NE(recipe, table.CraftTable.end()) << row.Id << " " << row.SpawnPrefab;
        // A recipe needs at least its first ingredient, with a positive amount; the further ones
        // are not looked at.
        EXPECT_GT(recipe->Compose0ItemId, 0) << row.Id;
        EXPECT_GT(recipe->Compose0ItemNum, 0) << row.Id;
    }
}

TEST_F(BuildingTemplatesTest, KindFlagsAndFootprintFollowTheRules) {
    for (const DataItemBuilding& row : table.BuildingTable) {
        SCOPED_TRACE(row.SpawnPrefab);
        const auto expected = ExpectedKinds().find(row.SpawnPrefab);
        ASSERT_NE(expected, ExpectedKinds().end()) << "a row whose kind no rule names";
        const tw::GameObject* root = TemplateLibrary::Get(row.SpawnPrefab);
        ASSERT_NE(root, nullptr);
        const Building& piece = *root->GetComponent<Building>();
        bool known = false;
        const Kind kind = KindOf(piece, known);
        ASSERT_TRUE(known);
        // Compared by name and not by enum value, so that a failure prints both classes.
        EXPECT_STREQ(NameOf(kind), NameOf(expected->second));

        // Symmetric about the piece's cell across x and z, and holding it.
        EXPECT_EQ(piece.Min.x, -piece.Max.x);
        EXPECT_EQ(piece.Min.z, -piece.Max.z);
        EXPECT_LE(piece.Min.y, 0);
        EXPECT_GE(piece.Max.y, 0);

        // The three flags follow from the kind alone: posts stand freely on other pieces,
        // facilities centre themselves on a floor section, and everything else keeps to the grid.
        EXPECT_EQ(piece.OnlyTrack, kind != Kind::Pillar) << "only the post places freely";
        EXPECT_EQ(piece.InFloorBuilding, kind == Kind::Pillar);
        EXPECT_EQ(piece.AlignFloor, kind == Kind::Facility);
        switch (kind) {
            case Kind::Floor:
            case Kind::Anchor:
            case Kind::Net:
                // Five by five cells in one layer, which is 3.0 by 3.0: exactly one section, so
                // neighbouring decks touch without a gap.
                EXPECT_EQ(piece.Min, (Vector3Int{-2, 0, -2}));
                EXPECT_EQ(piece.Max, (Vector3Int{2, 0, 2}));
                // The cast is sound because kind was read from the exact class, and all three
                // kinds in this branch descend from BuildingFloor.
                EXPECT_EQ(static_cast<const BuildingFloor&>(piece).OnlyFirstLayer,
                          kind != Kind::Floor)
                    << "anchor and net only on the first layer";
                if (kind == Kind::Net) {
                    // The section ahead, over the water at deck level.
                    const auto& net = static_cast<const BuildingShoujiwang&>(piece);
                    EXPECT_EQ(net.CenterOffset.x, 0.0f);
                    // A box 3.0 deep centred 3.0 ahead reaches from 1.5 to 4.5, so it begins where
                    // the net's own section ends.
                    EXPECT_NEAR(net.CenterOffset.z, 3.0f, kEps);
                    EXPECT_NEAR(net.Size.x, 3.0f, kEps);
                    EXPECT_NEAR(net.Size.z, 3.0f, kEps);
                    // The box has to reach both below and above the deck's height, so that objects
                    // drifting at that level are met.
                    EXPECT_LT(net.CenterOffset.y - net.Size.y * 0.5f, 0.0f);
                    EXPECT_GT(net.CenterOffset.y + net.Size.y * 0.5f, 0.0f);
                    EXPECT_GT(net.MaxObjectNum, 0);
                }
                break;
            case Kind::Wall:
                // One cell thick and as wide as a section. Layers 0 to 3 make a wall four cells,
                // or 2.4, high; a railing has two layers and is 1.2 high.
                EXPECT_EQ(piece.Min, (Vector3Int{-2, 0, 0}));
                EXPECT_EQ(piece.Max,
                          (Vector3Int{2, row.SpawnPrefab == "Building_Railing" ? 1 : 3, 0}));
                break;
            case Kind::Ladder:
                // Three by three cells and four layers, the same height as a full wall.
                EXPECT_EQ(piece.Min, (Vector3Int{-1, 0, -1}));
                EXPECT_EQ(piece.Max, (Vector3Int{1, 3, 1}));
                break;
            case Kind::Facility:
                EXPECT_EQ(piece.Min.y, 0);
                // With the symmetry checked above, -1 allows at most three cells across. In a
                // section of five that leaves cells -2 and 2 free on each side for the walls along
                // the edge.
                EXPECT_GE(piece.Min.x, -1) << "edge walls must fit around it";
                EXPECT_GE(piece.Min.z, -1);
                break;
            // The common checks above the switch are all that is asked of a post's footprint.
            case Kind::Pillar:
                break;
        }
    }
}

// The collider lies within the footprint's cells, so aiming and the post's placing test
// meet the piece where the grid has it; the look stays over its cells across x and z.
TEST_F(BuildingTemplatesTest, ColliderAndLookStayOverTheFootprint) {
    for (const DataItemBuilding& row : table.BuildingTable) {
        SCOPED_TRACE(row.SpawnPrefab);
        const tw::GameObject* root = TemplateLibrary::Get(row.SpawnPrefab);
        ASSERT_NE(root, nullptr);
        const Building& piece = *root->GetComponent<Building>();
        const Box cells = CellBox(piece);
        const auto* collider = root->GetComponent<tw::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        // Centre and size are in the piece's own frame, the same one CellBox uses, so no transform
        // is needed.
        const Vector3 low = collider->GetCenter() - collider->GetSize() * 0.5f;
        const Vector3 high = collider->GetCenter() + collider->GetSize() * 0.5f;
        // Both ends are tested against both edges, so a collider lying wholly beside the cells
        // fails too.
        EXPECT_TRUE(Within(low.x, cells.Min.x, cells.Max.x) &&
                    Within(high.x, cells.Min.x, cells.Max.x));
        EXPECT_TRUE(Within(low.y, cells.Min.y, cells.Max.y) &&
                    Within(high.y, cells.Min.y, cells.Max.y));
        EXPECT_TRUE(Within(low.z, cells.Min.z, cells.Max.z) &&
                    Within(high.z, cells.Min.z, cells.Max.z));
        // The height is left out on purpose: the mesh of a post reaches down to the deck, below
        // the layer of cells it starts in.
        const Box look = MeshBox(*root);
        EXPECT_TRUE(Within(look.Min.x, cells.Min.x, cells.Max.x) &&
                    Within(look.Max.x, cells.Min.x, cells.Max.x))
            << look.Min.x << " .. " << look.Max.x;
        EXPECT_TRUE(Within(look.Min.z, cells.Min.z, cells.Max.z) &&
                    Within(look.Max.z, cells.Min.z, cells.Max.z))
            << look.Min.z << " .. " << look.Max.z;
    }
}

// A floor's top is the surface others stand on, 0.3 above its origin; whatever stands on a
// floor reaches down exactly to that top from the cell above it.
TEST_F(BuildingTemplatesTest, PiecesMeetTheFloorTheyStandOn) {
    // Half a cell, 0.3: the origin lies in the middle of the floor's layer.
    constexpr float kFloorTop = kCell * 0.5f;
    for (const DataItemBuilding& row : table.BuildingTable) {
        SCOPED_TRACE(row.SpawnPrefab);
        const tw::GameObject* root = TemplateLibrary::Get(row.SpawnPrefab);
        ASSERT_NE(root, nullptr);
        const Building& piece = *root->GetComponent<Building>();
        const auto* collider = root->GetComponent<tw::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        // Half the height to either side of the centre, as a box collider's size is its full
        // extent.
        const float colliderTop = collider->GetCenter().y + collider->GetSize().y * 0.5f;
        const float colliderFoot = collider->GetCenter().y - collider->GetSize().y * 0.5f;
        // Covers anchors and nets too, so every kind of deck has its top at the same height and a
        // piece can stand across two of them.
        if (dynamic_cast<const BuildingFloor*>(&piece) != nullptr) {
            EXPECT_NEAR(colliderTop, kFloorTop, kEps);
        } else if (piece.InFloorBuilding) {
            // Placed one cell above the deck hit and snapped up: the deck top lies 0.9 below.
            EXPECT_NEAR(MeshBox(*root).Min.y, kFloorTop - 1.2f, kEps);
            // The collider starts no lower than the origin, which leaves about 0.9 between it and
            // the deck. Reaching down as far as the mesh does, it would touch the deck and spoil
            // the overlap test made when a post is placed.
            EXPECT_GE(colliderFoot, -kEps) << "clear of the deck it stands on";
        } else {
            // These stand with their origin one cell above the deck's: 0.6 - 0.3 = 0.3, which is
            // the deck's top. A higher foot would leave a gap and a lower one would sink in, so
            // mesh and collider are both held to it.
            EXPECT_NEAR(MeshBox(*root).Min.y, -kFloorTop, kEps);
            EXPECT_NEAR(colliderFoot, -kFloorTop, kEps);
        }
    }
}

}  // namespace
}  // namespace Game::Tidewend
