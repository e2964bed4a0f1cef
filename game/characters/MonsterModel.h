#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"

namespace tw {
class Material;
class Mesh;
class Transform;
}  // namespace tw

namespace Game::Tidewend {

// What a part of a monster's model does in its animations.
enum class EMonsterPart {
    Static,
    // The pivot that carries every other part: breathes, lies down, falls over.
    Body,
    // Bites: lunges forward by Amount.
    Head,
    // Swings from the hip; Phase 0 or 1 sets the gait, Amount +1 front, -1 back.
    Leg,
    Tail,
    // Pincers: raised and closed on a strike; Phase 0 or 1 sets the side.
    Claw,
    // A body segment that sways sideways by Amount; Phase in [0, 1) along the body.
    Segment,
    // A scorpion's tail that strikes over the back.
    Sting,
};

// A part's role in the animations, with its phase and its distance or side.
struct MonsterMotion {
    EMonsterPart Role = EMonsterPart::Static;
    float Phase = 0.0f;
    float Amount = 0.0f;
};

// Builds the low-poly model of a monster under its "Model" object: shaped parts with their
// colours, and the record of the parts its animations move (paths from the model).
class MonsterModel {
  public:
    struct AnimatedPart {
        std::string Path;
        tw::Vector3 Position;
        tw::Vector3 Euler;
        MonsterMotion Move;
    };

    // The meshes are named after rPrefix ("Monster_Boar/Head"). fBodyDrop: how far the body
    // sinks when the monster lies down, before scaling.
    MonsterModel(tw::Transform* rModel, std::string rPrefix, float fScale, float fBodyDrop);

    // The pivot that carries the parts ("Body"); parts without a parent go under it.
    tw::Transform* Body() const { return mBody; }
    float Scale() const { return mScale; }

    // An empty transform, e.g. the hip a leg swings from. Positions and sizes are scaled.
    tw::Transform* Pivot(const std::string& rName, tw::Transform* rParent, tw::Vector3 rPosition,
                         MonsterMotion rMotion = {}, tw::Vector3 rEuler = {});
    tw::Transform* Box(const std::string& rName, tw::Transform* rParent, tw::Vector3 rSize,
                       tw::Color rColor, tw::Vector3 rPosition, tw::Vector3 rEuler = {},
                       MonsterMotion rMotion = {});
    tw::Transform* Cylinder(const std::string& rName, tw::Transform* rParent, float fRadius,
                            float fHeight, tw::Color rColor, tw::Vector3 rPosition,
                            tw::Vector3 rEuler = {}, MonsterMotion rMotion = {});
    tw::Transform* Cone(const std::string& rName, tw::Transform* rParent, float fRadius,
                        float fHeight, tw::Color rColor, tw::Vector3 rPosition,
                        tw::Vector3 rEuler = {}, MonsterMotion rMotion = {});
    tw::Transform* Sphere(const std::string& rName, tw::Transform* rParent, float fRadius,
                          tw::Color rColor, tw::Vector3 rPosition, tw::Vector3 rScale = {1, 1, 1},
                          MonsterMotion rMotion = {});
    tw::Transform* Capsule(const std::string& rName, tw::Transform* rParent, float fRadius,
                           float fHeight, tw::Color rColor, tw::Vector3 rPosition,
                           tw::Vector3 rEuler = {}, MonsterMotion rMotion = {});

    const std::vector<AnimatedPart>& Animated() const { return mAnimated; }

  private:
    tw::Transform* Place(const std::string& rName, tw::Transform* rParent, tw::Vector3 rPosition,
                         tw::Vector3 rEuler, MonsterMotion rMotion);
    void Show(tw::Transform* rPart, tw::Mesh* rMesh, tw::Color rColor);
    tw::Material* MaterialOf(tw::Color rColor);
    std::string PathOf(const tw::Transform* rPart) const;

    tw::Transform* mModel;
    tw::Transform* mBody;
    std::string mPrefix;
    float mScale;
    std::map<std::tuple<float, float, float, float>, tw::Material*> mMaterials;
    std::vector<AnimatedPart> mAnimated;
};

}  // namespace Game::Tidewend
