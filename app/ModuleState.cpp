/*
 * Lists the persistence status of the live modules, one entry each, from the framework's shared
 * instance list. Register ties Collect to the dump; the digests come ready from the modules and
 * are only passed through.
 */
#include "app/ModuleState.h"

#include "engine/app/StateDump.h"
#include "engine/core/Object.h"
#include "framework/core/Module.h"

namespace Game::Tidewend {

namespace {
tw::JsonValue DigestOrNull(const std::string& digest) {
    // An empty digest becomes null, so it cannot be mistaken for a real one.
    return digest.empty() ? tw::JsonValue() : tw::JsonValue::MakeString(digest);
}
}  // namespace

tw::JsonValue ModuleState::Collect() {
    tw::JsonValue list = tw::JsonValue::MakeArray();
    for (const Skerrow::Module* module : Skerrow::Module::InstanceList) {
        // The list can hold modules that are no longer alive, so this check comes before any
        // member is read.
        if (!tw::IsAlive(module))
            continue;
        tw::JsonValue entry = tw::JsonValue::MakeObject();
        entry.Add("key", tw::JsonValue::MakeString(module->PrefsKey()));
        entry.Add("dirty", tw::JsonValue::MakeBool(module->IsDirty()));
        // The time has meaning only while changes are pending; otherwise it is null. writtenAt
        // below has no such guard and is a number even where written is null.
        entry.Add("dirtySince", module->IsDirty() ? tw::JsonValue::MakeFloat(module->DirtySince())
                                                  : tw::JsonValue());
        entry.Add("written", DigestOrNull(module->WrittenDigest()));
        entry.Add("writtenAt", tw::JsonValue::MakeFloat(module->WrittenAt()));
        entry.Add("restored", DigestOrNull(module->RestoredDigest()));
        list.Push(std::move(entry));
    }
    return list;
}

void ModuleState::Register() {
    tw::StateDump::Register(kSection, &ModuleState::Collect);
}

}  // namespace Game::Tidewend
