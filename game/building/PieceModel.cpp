/*
 * Builds the visible model of a piece out of simple solids, merged by colour. Box, Cylinder and
 * Wedge each make a temporary mesh, and Add copies it, turned and moved, into the buffers of its
 * colour. Build then makes one mesh, one material and one child object for each colour and empties
 * the buffers, so it belongs after the last solid. Colours are kept by address until then and must
 * live that long.
 */
#include "game/building/PieceModel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DestructibleBuildingComponent.h"

namespace Game::Tidewend {

PieceModel::PieceModel(tw::GameObject& rRoot) : mRoot(rRoot), mPrefix(rRoot.GetName()) {}

// Colours match by address, not by value, so two equal colour objects give two separate children.
PieceModel::Part& PieceModel::PartOf(const PieceColour& rColour) {
    for (Part& part : mParts) {
        if (part.Colour == &rColour)
            return part;
    }
    mParts.push_back(Part{&rColour, {}, {}, {}, {}});
    return mParts.back();
}

// The solid is used up here, so it must be a mesh made for this one call and not one that
// something else still shows.
void PieceModel::Add(const PieceColour& rColour, tw::Mesh* rSolid, tw::Vector3 rCentre,
                     tw::Vector3 rEuler) {
    if (rSolid == nullptr)
        return;
    Part& part = PartOf(rColour);
    const tw::Quaternion turn = tw::Quaternion::Euler(rEuler);
    // Indices of the new solid count from its own first vertex, so they are shifted by what the
    // part already holds: after 24 vertices, index 0 becomes 24.
    const auto first = static_cast<uint32_t>(part.Positions.size());
    const std::vector<tw::Vector3>& positions = rSolid->GetVertices();
    const std::vector<tw::Vector3>& normals = rSolid->GetNormals();
    const std::vector<tw::Vector2>& uvs = rSolid->GetUVs(0);
    for (size_t i = 0; i < positions.size(); ++i) {
        // Turned about its own origin first and then moved; the other order would swing the solid
        // around the origin of the piece.
        part.Positions.push_back(turn * positions[i] + rCentre);
        // Missing normals and texture coordinates get a default, which keeps the three arrays
        // equally long.
        part.Normals.push_back(i < normals.size() ? turn * normals[i] : tw::Vector3::Up());
        part.UVs.push_back(i < uvs.size() ? uvs[i] : tw::Vector2());
    }
    for (uint32_t index : rSolid->GetTriangles())
        part.Indices.push_back(first + index);
    // Only its copy lives on, in the merged mesh.
    tw::Object::DestroyImmediate(rSolid);
}

void PieceModel::Box(const PieceColour& rColour, tw::Vector3 rCentre, tw::Vector3 rSize,
                     tw::Vector3 rEuler) {
    Add(rColour, tw::MeshBuilder::Box(mPrefix + "/Part", rSize), rCentre, rEuler);
}

void PieceModel::Cylinder(const PieceColour& rColour, tw::Vector3 rCentre, float fRadius,
                          float fHeight, int nSegments, tw::Vector3 rEuler) {
    Add(rColour, tw::MeshBuilder::Cylinder(mPrefix + "/Part", fRadius, fHeight, nSegments), rCentre,
        rEuler);
}

void PieceModel::Wedge(const PieceColour& rColour, tw::Vector3 rCentre, tw::Vector3 rSize,
                       tw::Vector3 rEuler) {
    Add(rColour, tw::MeshBuilder::Wedge(mPrefix + "/Part", rSize), rCentre, rEuler);
}

void PieceModel::Build() {
    for (Part& part : mParts) {
        const std::string name = mPrefix + "/" + part.Colour->Name;
        tw::Mesh* mesh = tw::Mesh::Create(name);
        // Beyond 65,535 vertices 16-bit indices no longer suffice. The size has to be read before
        // the positions are moved out below.
        if (part.Positions.size() > 0xffff)
            mesh->SetIndexFormat(tw::IndexFormat::UInt32);
        mesh->SetVertices(std::move(part.Positions));
        mesh->SetNormals(std::move(part.Normals));
        mesh->SetUVs(0, std::move(part.UVs));
        mesh->SetTriangles(std::move(part.Indices));
        mesh->RecalculateBounds();

        tw::Material* material = tw::Material::Create(
            part.Colour->Glow ? tw::Shaders::kUnlit : tw::Shaders::kStandard, name);
        material->SetMainColor(part.Colour->Color);
        tw::GameObject* child = tw::GameObject::Create(part.Colour->Name, mRoot.GetTransform());
        child->AddComponent<tw::MeshFilter>()->SetSharedMesh(mesh);
        child->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(material);
    }
    // The buffers were moved from, so the parts are dropped; a second Build without new solids
    // creates nothing.
    mParts.clear();
}

// The collider is a single box of the given size, independent of the solids added to the model.
void PieceModel::AddBody(tw::GameObject& rRoot, tw::Vector3 rCentre, tw::Vector3 rSize) {
    rRoot.AddComponent<DestructibleBuildingComponent>();
    auto* box = rRoot.AddComponent<tw::BoxCollider>();
    box->SetSize(rSize);
    box->SetCenter(rCentre);
}

}  // namespace Game::Tidewend
