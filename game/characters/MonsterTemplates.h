#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/characters/EAttackMode.h"

namespace tw {
class AnimatorController;
class GameObject;
}  // namespace tw

namespace Game::Tidewend {

// The island monsters' templates, by the names of the monster table's Prefab column. Each
// is a root with a character controller sized to the beast, its CharacterMonster and
// DestructibleMonsterComponent, on the "Monster" layer and tag, and a "Model" child with
// the animator, the event relay and the low-poly body. Their loot comes from the spawner,
// so ItemSpawn is none.
class MonsterTemplates {
  public:
    // The effect played where a monster dies.
    static constexpr const char* kDeathEffect = "Effect_MonsterDeath";

    // Adds every builder to the template library.
    static void Register();
    static std::vector<std::string> Names();
    // The behaviour each template is authored with.
    static EAttackMode AttackModeOf(const std::string& rName);
    // Shared by every copy of the template; null for an unknown name or before it is built.
    static tw::AnimatorController* ControllerOf(const std::string& rName);

  private:
    template <int I>
    static tw::GameObject* Build();
    template <class F, int... I>
    static void RegisterEach(const F& rRegister, std::integer_sequence<int, I...>);
};

}  // namespace Game::Tidewend
