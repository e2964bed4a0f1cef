#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/data/Vector3Int.h"

namespace tw {
class Mesh;
}  // namespace tw

namespace Game::Tidewend {

// A colour of a piece's look. A glowing one is drawn without light (embers, a fire's mouth).
struct PieceColour {
    const char* Name;
    tw::Color Color;
    bool Glow = false;
};

// Colours more than one kind of piece shows.
inline constexpr PieceColour kPlankLight{"PlankLight", {0.66f, 0.44f, 0.24f}};
inline constexpr PieceColour kPlankDeep{"PlankDeep", {0.58f, 0.38f, 0.2f}};
// Frames, seams and battens.
inline constexpr PieceColour kWoodDark{"WoodDark", {0.16f, 0.1f, 0.05f}};
inline constexpr PieceColour kIron{"Iron", {0.52f, 0.54f, 0.56f}};
inline constexpr PieceColour kIronDark{"IronDark", {0.2f, 0.21f, 0.23f}};
inline constexpr PieceColour kStone{"Stone", {0.5f, 0.5f, 0.48f}};
inline constexpr PieceColour kStoneDark{"StoneDark", {0.38f, 0.38f, 0.37f}};
inline constexpr PieceColour kEmber{"Ember", {1.0f, 0.5f, 0.1f}, true};

// Builds the low-poly look of a ship-piece template from solids of tw::MeshBuilder. The
// parts of one colour are merged into one mesh, drawn by one child of the root named after
// the colour, so that a piece has a handful of renderers however many boards it shows.
// Positions are in the piece's frame: its origin is the centre of its own cell.
class PieceModel {
  public:
    explicit PieceModel(tw::GameObject& rRoot);

    // Euler angles in degrees, applied about the part's centre.
    void Box(const PieceColour& rColour, tw::Vector3 rCentre, tw::Vector3 rSize,
             tw::Vector3 rEuler = {});
    // Standing along y before the turn.
    void Cylinder(const PieceColour& rColour, tw::Vector3 rCentre, float fRadius, float fHeight,
                  int nSegments, tw::Vector3 rEuler = {});
    // A ramp, full height at +z.
    void Wedge(const PieceColour& rColour, tw::Vector3 rCentre, tw::Vector3 rSize,
               tw::Vector3 rEuler = {});

    // Makes the children with their meshes and materials; the parts are used up.
    void Build();

    // The piece's body: a box collider (centre and size in the piece's frame) and the
    // destructible component every placed piece carries.
    static void AddBody(tw::GameObject& rRoot, tw::Vector3 rCentre, tw::Vector3 rSize);
    // The piece's kind with its footprint; every piece but the post goes only on tracks.
    template <class T>
    static T& AddKind(tw::GameObject& rRoot, Vector3Int rMin, Vector3Int rMax) {
        T* piece = rRoot.AddComponent<T>();
        piece->Min = rMin;
        piece->Max = rMax;
        piece->OnlyTrack = true;
        return *piece;
    }

  private:
    struct Part {
        const PieceColour* Colour;
        std::vector<tw::Vector3> Positions;
        std::vector<tw::Vector3> Normals;
        std::vector<tw::Vector2> UVs;
        std::vector<uint32_t> Indices;
    };

    // Copies the solid into the part of its colour, turned and moved; the solid goes.
    void Add(const PieceColour& rColour, tw::Mesh* rSolid, tw::Vector3 rCentre, tw::Vector3 rEuler);
    Part& PartOf(const PieceColour& rColour);

    tw::GameObject& mRoot;
    std::string mPrefix;
    std::vector<Part> mParts;
};

}  // namespace Game::Tidewend
