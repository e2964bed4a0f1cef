/*
 * Keeps fuzz targets in one function-local list, in the order added, and finds them by name with a
 * linear scan.
 */
#include "tests/fuzz/FuzzRegistry.h"

namespace tw::fuzz {

namespace {
std::vector<FuzzTarget>& Targets() {
    static std::vector<FuzzTarget> targets;
    return targets;
}
}  // namespace

void FuzzRegistry::Add(std::string name, FuzzEntry entry) {
    // A repeated name is dropped, so registering everything twice keeps the first entries.
    if (Find(name))
        return;
    Targets().push_back({std::move(name), entry});
}

const std::vector<FuzzTarget>& FuzzRegistry::All() {
    return Targets();
}

const FuzzTarget* FuzzRegistry::Find(const std::string& name) {
    for (const FuzzTarget& t : Targets()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

}  // namespace tw::fuzz
