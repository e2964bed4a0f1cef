#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Game::Tidewend {

class PropertiesBase;
struct Hurt;

// A stat modifier (affix): the id of its table row and one strength.
class FXBehavior : public tw::Reflected {
  public:
    int32_t Id = 0;
    int32_t V1 = 0;

    FXBehavior() = default;
    ~FXBehavior() override = default;

    // The row's description with "{0}" filled by inV1. The affix tables are not loaded by
    // this library, so here the row is always missing and the text is empty.
    virtual std::string FormatText(int32_t inV1) const;
    virtual void RefreshProperties(PropertiesBase& rTarget, PropertiesBase& rBase);
    // Hooks of the damage formula, run on the attacker's affixes.
    virtual void Attack(PropertiesBase& rAttacker, PropertiesBase& rHit, Hurt& rHurt);
    virtual void Hit(PropertiesBase& rAttacker, PropertiesBase& rHit, Hurt& rHurt);
    virtual void CloneTo(FXBehavior& rBehavior) const;

    // The row's display name; empty while the row is missing (see FormatText).
    virtual std::string DisplayName() const;

    // A new affix of the same class carrying this one's Id and V1.
    std::shared_ptr<FXBehavior> Clone() const;

  protected:
    // A default-constructed object of the run-time class; every affix class overrides it.
    virtual std::shared_ptr<FXBehavior> NewInstance() const;
};

using FXBehaviorList = std::vector<std::shared_ptr<FXBehavior>>;

}  // namespace Game::Tidewend
