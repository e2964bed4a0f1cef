#pragma once

#include <memory>

namespace tw {
class AnimatorController;
class GameObject;
}  // namespace tw

namespace Game::Tidewend {

// The shark's template, by the name in the shark's monster row: a root with a character
// controller, its CharacterShark (asleep until the manager wakes it) and
// DestructibleMonsterComponent, on the "MonsterShark" layer with the "Monster" tag, and a
// "Model" child with the animator and a grey low-poly body: dorsal fin, tail, pale belly
// and a jaw. Its drift holds the body just under the waves with the fin above them.
class SharkTemplate {
  public:
    static constexpr const char* kName = "Monster_Shark";
    // The drift target lies this far under the wave point; the fin's tip is 0.92 m above
    // the root.
    static constexpr float kWaterOffset = 0.5f;
    static constexpr float kSwimLength = 1.0f;
    static constexpr float kAttackLength = 0.6f;

    // Adds the builder to the template library once.
    static void Register();
    static tw::GameObject* Build();
    // "Swim", looping with the tail's sway, and "Attack", played by code: the lunge with the
    // jaw open from its first frame, back to "Swim" at its end. Both run at "AnimSpeed".
    static std::unique_ptr<tw::AnimatorController> BuildController();
};

}  // namespace Game::Tidewend
