#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Game::Tidewend {

class DataFX;
class PropertiesBase;
struct Hurt;

// A stat modifier (affix): the id of its affix row and one strength. The row names the
// class, so a new kind of affix is a registered subclass named in the data.
class FXBehavior : public tw::Reflected {
  public:
    int32_t Id = 0;
    int32_t V1 = 0;

    FXBehavior() = default;
    ~FXBehavior() override = default;

    // The row's DescFormat with "{0}" filled by inV1; empty without a row.
    virtual std::string FormatText(int32_t inV1) const;
    virtual void RefreshProperties(PropertiesBase& rTarget, PropertiesBase& rBase);
    // Hooks of the damage formula, run on the attacker's affixes.
    virtual void Attack(PropertiesBase& rAttacker, PropertiesBase& rHit, Hurt& rHurt);
    virtual void Hit(PropertiesBase& rAttacker, PropertiesBase& rHit, Hurt& rHurt);
    // Id and V1 only: a class that needs more sets it in its constructor.
    virtual void CloneTo(FXBehavior& rBehavior) const;

    // The row of Id, cached while the cached row has that id; null without one.
    DataFX* GetData() const;
    // Where rows are found: the data folder installs the settings' table when it
    // registers. Without a lookup no affix has a row.
    using RowLookup = DataFX* (*)(int32_t nId);
    static void SetRowLookup(RowLookup rLookup);
    DataFX* Data() const { return GetData(); }

    // A new object of this run-time class, made through the type registry, carrying Id
    // and V1; null (logged) for a class the registry does not know.
    std::shared_ptr<FXBehavior> Clone() const;

  private:
    mutable DataFX* mData = nullptr;
};

using FXBehaviorList = std::vector<std::shared_ptr<FXBehavior>>;

}  // namespace Game::Tidewend
