/*
 * Gives the stats tests an affix that they can build in one call, watch through a list of strings,
 * and use to force a hit's value. Make registers the class and sets the id and strength. When an
 * attack later runs Attack or Hit, the hook records first and overwrites afterwards, so the
 * recorded value is the one the hook received.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/stats/FXBehavior.h"
#include "game/stats/Hurt.h"
#include "game/stats/PropertiesBase.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend::Testing {

// An affix that records the hooks it ran and can rewrite the hit's value from a hook.
class TestAffix : public FXBehavior {
  public:
    // Not owned: the list must outlive each hook call on this affix. Null turns recording off.
    std::vector<std::string>* Calls = nullptr;
    int SetValueOnAttack = kKeep;
    int SetValueOnHit = kKeep;
    // Marks "leave the value alone", so 0 and small negative numbers remain usable as forced
    // values.
    static constexpr int kKeep = -1000000;

    // Clones are made through the type registry.
    static void Register() {
        RegisterStatsTypes();
        tw::Class<TestAffix>("Game.Tidewend.Testing.TestAffix").Base<FXBehavior>().Ctor<>();
    }

    static std::shared_ptr<TestAffix> Make(int id, int v1,
                                           std::vector<std::string>* calls = nullptr) {
        // Done on each call, so a test can clone the affix without a registration step of its own.
        Register();
        auto fx = std::make_shared<TestAffix>();
        fx->Id = id;
        fx->V1 = v1;
        fx->Calls = calls;
        return fx;
    }

    void Attack(PropertiesBase& rAttacker, PropertiesBase& rHit, Hurt& rHurt) override {
        Record("Attack", rAttacker, rHit, rHurt);
        if (SetValueOnAttack != kKeep)
            rHurt.Value = SetValueOnAttack;
    }
    void Hit(PropertiesBase& rAttacker, PropertiesBase& rHit, Hurt& rHurt) override {
        Record("Hit", rAttacker, rHit, rHurt);
        if (SetValueOnHit != kKeep)
            rHurt.Value = SetValueOnHit;
    }

  private:
    void Record(const char* hook, PropertiesBase& rAttacker, PropertiesBase& rHit, Hurt& rHurt) {
        if (!Calls)
            return;
        Calls->push_back(tw::Format("{0} {1} atk{2} hitdef{3} value{4}", hook, Id, rAttacker.Atk,
                                    rHit.Def, rHurt.Value));
    }
};

}  // namespace Game::Tidewend::Testing
