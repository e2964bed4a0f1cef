#pragma once

#include "engine/core/Math.h"

namespace Game::Tidewend {

class MonsterModel;

// The colours of a monster's model.
struct MonsterPalette {
    tw::Color Main;
    // Legs, belly, muzzle.
    tw::Color Second;
    // Tusks, claws, bands, teeth.
    tw::Color Accent;
    // Eyes and noses.
    tw::Color Dark{0.05f, 0.05f, 0.05f};

    // The same animal, darker: the elites.
    MonsterPalette Darker(float fFactor) const;
};

// The low-poly bodies of the island monsters, model origin on the ground, facing +z. Each
// is known by its shape: the boar by its tusks, the snake by its segments, the wolf by its
// pointed ears, the crocodile by its flat long jaw, the bear by its bulk, the scorpion by
// its curled tail, the crab by its claws.
class MonsterBodies {
  public:
    static void Boar(MonsterModel& rModel, const MonsterPalette& rColors);
    static void Snake(MonsterModel& rModel, const MonsterPalette& rColors);
    static void Wolf(MonsterModel& rModel, const MonsterPalette& rColors);
    static void Crocodile(MonsterModel& rModel, const MonsterPalette& rColors);
    static void Bear(MonsterModel& rModel, const MonsterPalette& rColors);
    static void Scorpion(MonsterModel& rModel, const MonsterPalette& rColors);
    static void Crab(MonsterModel& rModel, const MonsterPalette& rColors);
};

}  // namespace Game::Tidewend
