/*
 * Assembles seven creatures from boxes, spheres, cylinders and cones, coloured from a palette.
 * Fixed shapes go straight on the model; what has to swing hangs below a pivot placed at the
 * joint, so turning the pivot carries everything under it. Moving parts are given a role, a phase
 * and an amount, the three values from which MonsterAnimation computes their motion, so a number
 * changed here also changes how the creature moves. Forward is +z, up is +y and left is -x, with
 * the ground at y = 0.
 */
#include "game/characters/MonsterBodies.h"

#include <string>

#include "engine/core/Transform.h"
#include "game/characters/MonsterModel.h"

namespace Game::Tidewend {

namespace {

// A leg hanging from its hip; it swings with the gait of its phase.
void Leg(MonsterModel& m, const std::string& rName, tw::Vector3 rHip, float fLength,
         float fThickness, tw::Color rColor, float fPhase, bool bFront, tw::Vector3 rEuler = {}) {
    // The amount is only a sign: it makes front and back legs fold in opposite directions in Sleep
    // and Death, and lets the front ones alone take part in the strike.
    tw::Transform* hip =
        m.Pivot(rName, nullptr, rHip, {EMonsterPart::Leg, fPhase, bFront ? 1.0f : -1.0f}, rEuler);
    // The box is centred half its length below the pivot, so its upper end sits in the hip and the
    // leg swings from there.
    m.Box(rName + "Bone", hip, {fThickness, fLength, fThickness}, rColor,
          {0.0f, -fLength * 0.5f, 0.0f});
}

// Four legs under a body: front left and back right step together.
void FourLegs(MonsterModel& m, float fHalfWidth, float fHipHeight, float fHalfLength,
              float fThickness, tw::Color rColor, float fSplay = 0.0f) {
    // The hip height is also the leg's length, so a leg without splay ends at y = 0: a boar's hip
    // at 0.36 carries a leg of 0.36.
    Leg(m, "LegFL", {-fHalfWidth, fHipHeight, fHalfLength}, fHipHeight, fThickness, rColor, 0.0f,
        true, {0.0f, 0.0f, -fSplay});
    // The splay has opposite signs on the two sides and moves the feet outwards: with 25 degrees
    // and a length of 0.2 a foot stands about 0.08 further out than its hip.
    Leg(m, "LegFR", {fHalfWidth, fHipHeight, fHalfLength}, fHipHeight, fThickness, rColor, 1.0f,
        true, {0.0f, 0.0f, fSplay});
    Leg(m, "LegBL", {-fHalfWidth, fHipHeight, -fHalfLength}, fHipHeight, fThickness, rColor, 1.0f,
        false, {0.0f, 0.0f, -fSplay});
    Leg(m, "LegBR", {fHalfWidth, fHipHeight, -fHalfLength}, fHipHeight, fThickness, rColor, 0.0f,
        false, {0.0f, 0.0f, fSplay});
}

// Six thin legs splayed sideways, for the scorpion and the crab.
void SixLegs(MonsterModel& m, float fHalfWidth, float fHipHeight, float fLength, tw::Color rColor) {
    // Places of the three rows along the body, front to back, 0.15 apart.
    const float rows[] = {0.12f, -0.03f, -0.18f};
    for (int i = 0; i < 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -1.0f : 1.0f;
            // Gives LegL0 to LegR2. Animation tracks address a part by its path, so legs under the
            // same parent need different names.
            const std::string name =
                std::string("Leg") + (side == 0 ? "L" : "R") + std::to_string(i);
            // The phase alternates along each side and across each row: L0, R1 and L2 get 0, while
            // R0, L1 and R2 get 1, so three legs step against the other three. The roll is
            // mirrored to point both sides down: +35 degrees on the left, -35 on the right.
            tw::Transform* hip = m.Pivot(
                name, nullptr, {sign * fHalfWidth, fHipHeight, rows[i]},
                {EMonsterPart::Leg, static_cast<float>((i + side) % 2), i == 0 ? 1.0f : -1.0f},
                {0.0f, 0.0f, -sign * 35.0f});
            // Here the leg extends sideways, so the half-length shift is along x, away from the
            // body.
            m.Box(name + "Bone", hip, {fLength, 0.05f, 0.05f}, rColor,
                  {sign * fLength * 0.5f, 0.0f, 0.0f});
        }
    }
}

void Eyes(MonsterModel& m, tw::Transform* rHead, float fHalfSpacing, tw::Vector3 rAt, float fRadius,
          tw::Color rColor) {
    // The x of the given place is not used; the eyes lie at plus and minus the half spacing, level
    // with each other.
    m.Sphere("EyeL", rHead, fRadius, rColor, {-fHalfSpacing, rAt.y, rAt.z});
    m.Sphere("EyeR", rHead, fRadius, rColor, {fHalfSpacing, rAt.y, rAt.z});
}

}  // namespace

// Returns a new palette and leaves this one alone. Only Main and Second are scaled, so teeth,
// claws and eyes keep their contrast. Alpha is kept and nothing is clamped: 0.5 turns a channel of
// 0.8 into 0.4, and a factor above 1 would brighten.
MonsterPalette MonsterPalette::Darker(float fFactor) const {
    auto dark = [fFactor](tw::Color c) {
        return tw::Color(c.r * fFactor, c.g * fFactor, c.b * fFactor, c.a);
    };
    // The values are matched to the fields by position, so this order has to follow the
    // declaration of the palette.
    return {dark(Main), dark(Second), Accent, Dark};
}

void MonsterBodies::Boar(MonsterModel& m, const MonsterPalette& c) {
    // The underside is at 0.6 - 0.25 = 0.35, just below the hips at 0.36, so the legs start inside
    // the body and no gap shows when they swing.
    m.Box("Torso", nullptr, {0.6f, 0.5f, 1.0f}, c.Main, {0.0f, 0.6f, 0.0f});
    m.Box("Bristles", nullptr, {0.14f, 0.1f, 0.8f}, c.Dark, {0.0f, 0.88f, -0.02f});
    // The neck joint lies on the front face of the torso, at half its length of 1.0. The last
    // number is the reach of the head's strike.
    tw::Transform* head =
        m.Pivot("Head", nullptr, {0.0f, 0.62f, 0.5f}, {EMonsterPart::Head, 0.0f, 0.25f});
    m.Box("Skull", head, {0.44f, 0.4f, 0.42f}, c.Main, {0.0f, 0.0f, 0.2f});
    // Cylinders stand along y; a quarter turn about x lays the snout along z.
    m.Cylinder("Snout", head, 0.13f, 0.16f, c.Second, {0.0f, -0.06f, 0.46f}, {90.0f, 0.0f, 0.0f});
    m.Cone("TuskL", head, 0.04f, 0.22f, c.Accent, {-0.13f, -0.02f, 0.45f}, {20.0f, 0.0f, 0.0f});
    m.Cone("TuskR", head, 0.04f, 0.22f, c.Accent, {0.13f, -0.02f, 0.45f}, {20.0f, 0.0f, 0.0f});
    m.Cone("EarL", head, 0.07f, 0.15f, c.Main, {-0.15f, 0.25f, 0.1f}, {0.0f, 0.0f, 20.0f});
    m.Cone("EarR", head, 0.07f, 0.15f, c.Main, {0.15f, 0.25f, 0.1f}, {0.0f, 0.0f, -20.0f});
    Eyes(m, head, 0.16f, {0.0f, 0.08f, 0.4f}, 0.035f, c.Dark);
    FourLegs(m, 0.2f, 0.36f, 0.32f, 0.13f, c.Second);
    // Only the role is given, because the tail's formulas read neither phase nor amount.
    tw::Transform* tail = m.Pivot("Tail", nullptr, {0.0f, 0.72f, -0.5f}, {EMonsterPart::Tail});
    m.Cylinder("TailTuft", tail, 0.03f, 0.22f, c.Dark, {0.0f, -0.06f, -0.08f},
               {-60.0f, 0.0f, 0.0f});
}

void MonsterBodies::Snake(MonsterModel& m, const MonsterPalette& c) {
    constexpr int kSegments = 7;
    for (int i = 0; i < kSegments; ++i) {
        // Tapers from 0.16 at the front to 0.082 at the seventh segment.
        const float radius = 0.16f - 0.013f * static_cast<float>(i);
        // Runs from 0 to 6/7 and never reaches 1, which in the body wave would be the same
        // position as 0.
        const float phase = static_cast<float>(i) / kSegments;
        // The height equals the flattened radius, so each segment just touches the ground. Centres
        // are 0.2 apart, and the stretch of 1.35 makes even the two smallest overlap: their half
        // lengths are about 0.13 and 0.11.
        m.Sphere("Segment" + std::to_string(i), nullptr, radius, i % 2 == 0 ? c.Main : c.Accent,
                 {0.0f, radius * 0.8f, 0.3f - 0.2f * static_cast<float>(i)}, {1.0f, 0.8f, 1.35f},
                 {EMonsterPart::Segment, phase, 0.12f});
    }
    m.Cone("TailTip", nullptr, 0.06f, 0.3f, c.Main, {0.0f, 0.07f, -1.2f}, {-90.0f, 0.0f, 0.0f},
           {EMonsterPart::Tail});
    // The head hangs from the model, not from the first segment, so it does not take part in the
    // body wave. Its strike of 0.35 is the longest reach of the heads here.
    tw::Transform* head =
        m.Pivot("Head", nullptr, {0.0f, 0.2f, 0.48f}, {EMonsterPart::Head, 0.0f, 0.35f});
    m.Box("Skull", head, {0.26f, 0.14f, 0.3f}, c.Second, {0.0f, 0.0f, 0.1f});
    m.Box("Tongue", head, {0.03f, 0.01f, 0.16f}, {0.85f, 0.1f, 0.1f}, {0.0f, -0.04f, 0.3f});
    Eyes(m, head, 0.1f, {0.0f, 0.06f, 0.17f}, 0.03f, {0.95f, 0.85f, 0.1f});
}

void MonsterBodies::Wolf(MonsterModel& m, const MonsterPalette& c) {
    m.Box("Torso", nullptr, {0.38f, 0.42f, 0.95f}, c.Main, {0.0f, 0.74f, 0.0f});
    m.Box("Chest", nullptr, {0.34f, 0.3f, 0.3f}, c.Second, {0.0f, 0.66f, 0.36f});
    tw::Transform* head =
        m.Pivot("Head", nullptr, {0.0f, 0.88f, 0.46f}, {EMonsterPart::Head, 0.0f, 0.25f});
    m.Box("Skull", head, {0.3f, 0.28f, 0.32f}, c.Main, {0.0f, 0.05f, 0.15f});
    m.Box("Muzzle", head, {0.16f, 0.14f, 0.24f}, c.Second, {0.0f, -0.02f, 0.4f});
    m.Box("Nose", head, {0.07f, 0.06f, 0.05f}, c.Dark, {0.0f, 0.02f, 0.53f});
    m.Cone("EarL", head, 0.06f, 0.2f, c.Main, {-0.1f, 0.28f, 0.08f});
    m.Cone("EarR", head, 0.06f, 0.2f, c.Main, {0.1f, 0.28f, 0.08f});
    Eyes(m, head, 0.09f, {0.0f, 0.11f, 0.31f}, 0.03f, {0.95f, 0.8f, 0.2f});
    // The hips lie exactly on the underside of the torso, 0.74 - 0.21 = 0.53, and the outer faces
    // of the legs are flush with its sides: 0.14 + 0.05 = 0.19.
    FourLegs(m, 0.14f, 0.53f, 0.35f, 0.1f, c.Second);
    tw::Transform* tail = m.Pivot("Tail", nullptr, {0.0f, 0.85f, -0.48f}, {EMonsterPart::Tail});
    // At -125 degrees the tip of the cone points backwards and down, giving a hanging tail.
    m.Cone("Brush", tail, 0.08f, 0.48f, c.Main, {0.0f, -0.12f, -0.18f}, {-125.0f, 0.0f, 0.0f});
}

void MonsterBodies::Crocodile(MonsterModel& m, const MonsterPalette& c) {
    m.Box("Torso", nullptr, {0.7f, 0.28f, 1.2f}, c.Main, {0.0f, 0.28f, 0.0f});
    m.Box("Belly", nullptr, {0.6f, 0.06f, 1.1f}, c.Second, {0.0f, 0.13f, 0.0f});
    // Four plates from z = 0.42 to -0.42, evenly spaced about the middle of the back.
    for (int i = 0; i < 4; ++i)
        m.Box("Scute" + std::to_string(i), nullptr, {0.3f, 0.06f, 0.18f}, c.Dark,
              {0.0f, 0.44f, 0.42f - 0.28f * static_cast<float>(i)});
    tw::Transform* head =
        m.Pivot("Head", nullptr, {0.0f, 0.3f, 0.6f}, {EMonsterPart::Head, 0.0f, 0.25f});
    m.Box("UpperJaw", head, {0.42f, 0.14f, 0.78f}, c.Main, {0.0f, 0.04f, 0.38f});
    m.Box("LowerJaw", head, {0.38f, 0.08f, 0.72f}, c.Second, {0.0f, -0.08f, 0.36f});
    m.Box("TeethL", head, {0.02f, 0.05f, 0.6f}, c.Accent, {-0.19f, -0.03f, 0.4f});
    m.Box("TeethR", head, {0.02f, 0.05f, 0.6f}, c.Accent, {0.19f, -0.03f, 0.4f});
    m.Sphere("BrowL", head, 0.07f, c.Main, {-0.13f, 0.13f, 0.1f});
    m.Sphere("BrowR", head, 0.07f, c.Main, {0.13f, 0.13f, 0.1f});
    Eyes(m, head, 0.13f, {0.0f, 0.17f, 0.14f}, 0.035f, {0.9f, 0.8f, 0.1f});
    tw::Transform* tail = m.Pivot("Tail", nullptr, {0.0f, 0.28f, -0.6f}, {EMonsterPart::Tail});
    tw::Transform* blade =
        m.Cone("TailBlade", tail, 0.26f, 1.2f, c.Main, {0.0f, 0.0f, -0.55f}, {-90.0f, 0.0f, 0.0f});
    // Once the cone lies on its side its own z axis points up, so this flattens the tail in height
    // and keeps its width: a radius of 0.26 becomes about 0.12 vertically.
    blade->SetLocalScale({1.0f, 1.0f, 0.45f});
    // The hips stand at 0.38, just outside the torso's half width of 0.35, and the splay of 25
    // degrees gives the sprawling stance.
    FourLegs(m, 0.38f, 0.2f, 0.4f, 0.13f, c.Second, 25.0f);
}

void MonsterBodies::Bear(MonsterModel& m, const MonsterPalette& c) {
    m.Box("Torso", nullptr, {0.85f, 0.85f, 1.25f}, c.Main, {0.0f, 0.98f, 0.0f});
    // Rises above the torso: its top is at about 1.59, that of the box at about 1.41.
    m.Sphere("Hump", nullptr, 0.38f, c.Main, {0.0f, 1.32f, 0.25f}, {1.1f, 0.7f, 1.0f});
    tw::Transform* head =
        m.Pivot("Head", nullptr, {0.0f, 1.12f, 0.66f}, {EMonsterPart::Head, 0.0f, 0.25f});
    m.Sphere("Skull", head, 0.3f, c.Main, {0.0f, 0.0f, 0.15f});
    m.Box("Muzzle", head, {0.24f, 0.2f, 0.24f}, c.Second, {0.0f, -0.08f, 0.42f});
    m.Box("Nose", head, {0.1f, 0.07f, 0.05f}, c.Dark, {0.0f, -0.01f, 0.55f});
    m.Sphere("EarL", head, 0.09f, c.Main, {-0.2f, 0.27f, 0.1f});
    m.Sphere("EarR", head, 0.09f, c.Main, {0.2f, 0.27f, 0.1f});
    Eyes(m, head, 0.12f, {0.0f, 0.1f, 0.4f}, 0.035f, c.Dark);
    FourLegs(m, 0.28f, 0.6f, 0.42f, 0.26f, c.Main);
    // The sphere is itself the animated part, without a pivot. The unit scale is written out only
    // because the motion comes after it in the argument list.
    m.Sphere("Tail", nullptr, 0.09f, c.Second, {0.0f, 1.08f, -0.65f}, {1.0f, 1.0f, 1.0f},
             {EMonsterPart::Tail});
}

void MonsterBodies::Scorpion(MonsterModel& m, const MonsterPalette& c) {
    m.Box("Carapace", nullptr, {0.5f, 0.2f, 0.62f}, c.Main, {0.0f, 0.3f, 0.0f});
    // The head barely lunges, 0.08; the claws with 0.12 and the sting carry the strike.
    tw::Transform* head =
        m.Pivot("Head", nullptr, {0.0f, 0.3f, 0.32f}, {EMonsterPart::Head, 0.0f, 0.08f});
    m.Box("Plate", head, {0.4f, 0.16f, 0.24f}, c.Second, {0.0f, 0.0f, 0.1f});
    Eyes(m, head, 0.08f, {0.0f, 0.09f, 0.16f}, 0.03f, c.Dark);
    // The tail curls up and over the back: each segment turns further forward.
    tw::Transform* link =
        m.Pivot("Tail", nullptr, {0.0f, 0.34f, -0.3f}, {EMonsterPart::Sting}, {40.0f, 0.0f, 0.0f});
    for (int i = 0; i < 5; ++i) {
        const std::string name = "TailSegment" + std::to_string(i);
        // The segment is hung on the current link before the link moves on, so each one follows
        // the bend of the joints before it.
        m.Sphere(name, link, 0.09f - 0.008f * static_cast<float>(i), i % 2 == 0 ? c.Main : c.Second,
                 {0.0f, 0.0f, -0.1f}, {1.0f, 1.0f, 1.4f});
        // Each joint is a child of the last, so the angles add up: 40 degrees at the root, 72
        // after the first joint and 200 after the fifth. The tail therefore leaves backwards and
        // up, and its end points forwards and slightly down.
        link = m.Pivot(name + "Joint", link, {0.0f, 0.0f, -0.2f}, {}, {32.0f, 0.0f, 0.0f});
    }
    m.Sphere("Bulb", link, 0.08f, c.Second, {0.0f, 0.0f, -0.06f});
    m.Cone("Stinger", link, 0.035f, 0.18f, c.Dark, {0.0f, -0.05f, -0.15f}, {150.0f, 0.0f, 0.0f});
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        const std::string s = side == 0 ? "L" : "R";
        // The side doubles as the phase. It sets the two claws half a cycle apart when walking and
        // tells the strike which way is inwards, so it has to stay 0 for left and 1 for right.
        tw::Transform* arm = m.Pivot("Claw" + s, nullptr, {sign * 0.2f, 0.3f, 0.45f},
                                     {EMonsterPart::Claw, static_cast<float>(side), 0.12f},
                                     {0.0f, sign * 20.0f, 0.0f});
        m.Box("Arm" + s, arm, {0.08f, 0.08f, 0.32f}, c.Main, {0.0f, 0.0f, 0.16f});
        m.Box("Pincer" + s, arm, {0.15f, 0.1f, 0.2f}, c.Second, {0.0f, 0.0f, 0.4f});
        // The reversed sign puts the finger on the inner side of the pincer.
        m.Box("Finger" + s, arm, {0.05f, 0.06f, 0.16f}, c.Dark, {-sign * 0.06f, 0.0f, 0.56f});
    }
    SixLegs(m, 0.24f, 0.3f, 0.34f, c.Second);
}

void MonsterBodies::Crab(MonsterModel& m, const MonsterPalette& c) {
    tw::Transform* shell = m.Cylinder("Shell", nullptr, 0.42f, 0.24f, c.Main, {0.0f, 0.36f, 0.0f});
    // Makes the round shell oval: still 0.84 wide, but only about 0.6 from front to back.
    shell->SetLocalScale({1.0f, 1.0f, 0.72f});
    m.Sphere("Dome", nullptr, 0.3f, c.Main, {0.0f, 0.46f, 0.0f}, {1.3f, 0.45f, 0.9f});
    m.Box("Belly", nullptr, {0.6f, 0.05f, 0.4f}, c.Second, {0.0f, 0.23f, 0.0f});
    // Only the eye stalks and eyes hang here, so the head's motion shows as movement of the eyes.
    tw::Transform* head =
        m.Pivot("Head", nullptr, {0.0f, 0.48f, 0.22f}, {EMonsterPart::Head, 0.0f, 0.04f});
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        const std::string s = side == 0 ? "L" : "R";
        m.Cylinder("Stalk" + s, head, 0.025f, 0.16f, c.Second, {sign * 0.1f, 0.08f, 0.0f});
        m.Sphere("Eye" + s, head, 0.045f, c.Dark, {sign * 0.1f, 0.18f, 0.0f});
        // As with the scorpion, the phase names the side. At the peak of the strike a left claw
        // turns from -30 to -5 degrees, so it still points slightly outwards.
        tw::Transform* arm = m.Pivot("Claw" + s, nullptr, {sign * 0.34f, 0.36f, 0.24f},
                                     {EMonsterPart::Claw, static_cast<float>(side), 0.15f},
                                     {0.0f, sign * 30.0f, 0.0f});
        m.Cylinder("Arm" + s, arm, 0.05f, 0.3f, c.Main, {0.0f, 0.0f, 0.15f}, {90.0f, 0.0f, 0.0f});
        m.Sphere("Pincer" + s, arm, 0.15f, c.Accent, {0.0f, 0.02f, 0.4f}, {0.9f, 0.75f, 1.3f});
        m.Box("Finger" + s, arm, {0.06f, 0.06f, 0.2f}, c.Accent, {-sign * 0.08f, -0.06f, 0.55f});
    }
    // The hips are at 0.36, inside the shell's radius of 0.42, which hides where the legs begin.
    SixLegs(m, 0.36f, 0.32f, 0.36f, c.Main);
}

}  // namespace Game::Tidewend
