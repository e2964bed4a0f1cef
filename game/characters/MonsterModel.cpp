/*
 * Turns calls for boxes, cylinders, cones, spheres, capsules and bare pivots into a hierarchy of
 * game objects under a given model transform. Each call goes through Place, which creates the
 * object, positions it and, for a part with a role, appends its path and rest pose to the list
 * returned by Animated. The visible shapes then pass through Show, which attaches the mesh and a
 * material cached by colour. The constructor places the Body pivot first, because later parts
 * without a parent hang from it, so a parent must exist before its children are placed.
 */
#include "game/characters/MonsterModel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Game::Tidewend {

namespace {
constexpr int kSegments = 10;
}

MonsterModel::MonsterModel(tw::Transform* rModel, std::string rPrefix, float fScale,
                           float fBodyDrop)
    : mModel(rModel), mBody(nullptr), mPrefix(std::move(rPrefix)), mScale(fScale) {
    // The parent is passed explicitly because mBody is still null here and the fallback in Place
    // would have nothing to offer. The drop travels as the Amount of the Body role and is scaled
    // there: 0.25 at scale 1.45 is recorded as 0.3625.
    mBody = Place("Body", rModel, {}, {}, {EMonsterPart::Body, 0.0f, fBodyDrop});
}

tw::Transform* MonsterModel::Place(const std::string& rName, tw::Transform* rParent,
                                   tw::Vector3 rPosition, tw::Vector3 rEuler,
                                   MonsterMotion rMotion) {
    tw::Transform* parent = rParent != nullptr ? rParent : mBody;
    tw::GameObject* go = tw::GameObject::Create(rName, parent);
    tw::Transform* t = go->GetTransform();
    // The scale is multiplied into positions and mesh sizes rather than set on the transforms.
    // Children inherit transform scale, so setting it on each part would apply it again at every
    // level of nesting.
    t->SetLocalPosition(rPosition * mScale);
    t->SetLocalEulerAngles(rEuler);
    // Distances move with the model's size; a leg's Amount is only its side.
    if (rMotion.Role != EMonsterPart::Leg)
        rMotion.Amount *= mScale;
    // The record holds the scaled rest position and the unscaled angles, in the order the parts
    // were placed. The path is taken now, so a part that is later renamed or moved to another
    // parent no longer matches its record.
    if (rMotion.Role != EMonsterPart::Static)
        mAnimated.push_back({PathOf(t), rPosition * mScale, rEuler, rMotion});
    return t;
}

// Walks up from the part and puts each parent's name in front, stopping before the model itself. A
// part "Jaw" under "Head" under the body gives "Body/Head/Jaw". Two animated siblings with the
// same name would get the same path, so their names must differ.
std::string MonsterModel::PathOf(const tw::Transform* rPart) const {
    std::string path;
    for (const tw::Transform* t = rPart; t != nullptr && t != mModel; t = t->GetParent())
        path = path.empty() ? t->GetName() : t->GetName() + "/" + path;
    return path;
}

// Parts of exactly equal colour share one material within this model; the slightest difference in
// a component makes a new one. The cache size numbers the names, so the first is "/Colour0" after
// the prefix, the next "/Colour1".
tw::Material* MonsterModel::MaterialOf(tw::Color rColor) {
    const auto key = std::make_tuple(rColor.r, rColor.g, rColor.b, rColor.a);
    auto it = mMaterials.find(key);
    if (it != mMaterials.end())
        return it->second;
    tw::Material* material = tw::Material::Create(
        tw::Shaders::kStandard, mPrefix + "/Colour" + std::to_string(mMaterials.size()));
    material->SetMainColor(rColor);
    mMaterials.emplace(key, material);
    return material;
}

void MonsterModel::Show(tw::Transform* rPart, tw::Mesh* rMesh, tw::Color rColor) {
    tw::GameObject* go = rPart->GetGameObject();
    go->AddComponent<tw::MeshFilter>()->SetSharedMesh(rMesh);
    go->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(MaterialOf(rColor));
}

tw::Transform* MonsterModel::Pivot(const std::string& rName, tw::Transform* rParent,
                                   tw::Vector3 rPosition, MonsterMotion rMotion,
                                   tw::Vector3 rEuler) {
    return Place(rName, rParent, rPosition, rEuler, rMotion);
}

tw::Transform* MonsterModel::Box(const std::string& rName, tw::Transform* rParent,
                                 tw::Vector3 rSize, tw::Color rColor, tw::Vector3 rPosition,
                                 tw::Vector3 rEuler, MonsterMotion rMotion) {
    tw::Transform* t = Place(rName, rParent, rPosition, rEuler, rMotion);
    Show(t, tw::MeshBuilder::Box(mPrefix + "/" + rName, rSize * mScale), rColor);
    return t;
}

tw::Transform* MonsterModel::Cylinder(const std::string& rName, tw::Transform* rParent,
                                      float fRadius, float fHeight, tw::Color rColor,
                                      tw::Vector3 rPosition, tw::Vector3 rEuler,
                                      MonsterMotion rMotion) {
    tw::Transform* t = Place(rName, rParent, rPosition, rEuler, rMotion);
    Show(t,
         tw::MeshBuilder::Cylinder(mPrefix + "/" + rName, fRadius * mScale, fHeight * mScale,
                                   kSegments),
         rColor);
    return t;
}

tw::Transform* MonsterModel::Cone(const std::string& rName, tw::Transform* rParent, float fRadius,
                                  float fHeight, tw::Color rColor, tw::Vector3 rPosition,
                                  tw::Vector3 rEuler, MonsterMotion rMotion) {
    tw::Transform* t = Place(rName, rParent, rPosition, rEuler, rMotion);
    Show(
        t,
        tw::MeshBuilder::Cone(mPrefix + "/" + rName, fRadius * mScale, fHeight * mScale, kSegments),
        rColor);
    return t;
}

tw::Transform* MonsterModel::Sphere(const std::string& rName, tw::Transform* rParent, float fRadius,
                                    tw::Color rColor, tw::Vector3 rPosition, tw::Vector3 rScale,
                                    MonsterMotion rMotion) {
    tw::Transform* t = Place(rName, rParent, rPosition, {}, rMotion);
    // Unlike the model's scale, this stretch sits on the transform, so it turns the ball into an
    // ellipsoid and also stretches whatever is parented to it.
    t->SetLocalScale(rScale);
    Show(t, tw::MeshBuilder::Sphere(mPrefix + "/" + rName, fRadius * mScale, kSegments, 6), rColor);
    return t;
}

tw::Transform* MonsterModel::Capsule(const std::string& rName, tw::Transform* rParent,
                                     float fRadius, float fHeight, tw::Color rColor,
                                     tw::Vector3 rPosition, tw::Vector3 rEuler,
                                     MonsterMotion rMotion) {
    tw::Transform* t = Place(rName, rParent, rPosition, rEuler, rMotion);
    Show(t,
         tw::MeshBuilder::Capsule(mPrefix + "/" + rName, fRadius * mScale, fHeight * mScale,
                                  kSegments, 3),
         rColor);
    return t;
}

}  // namespace Game::Tidewend
