/*
 * Looks up classes that are listed as not built yet, and holds the table of item sources that are
 * still to be authored.
 */
#include "tests/content/PendingContent.h"

namespace Game::Tidewend::Content {

// Returns a pointer into the constant list, so it stays valid; an empty list gives null for every
// name.
const PendingClass* FindPendingClass(std::string_view rFullName) {
    for (const PendingClass& pending : kPendingClasses) {
        if (pending.FullName == rFullName)
            return &pending;
    }
    return nullptr;
}

const std::vector<PendingSource>& PendingSources() {
    // Built on the first call; later calls return the same table.
    static const std::vector<PendingSource> sources = {
        {"island trees",
         "island objects (ocean world and islands)",
         {kTreeFirstLoot, 10004, 10028, 20001}},
        {"island rocks",
         "island objects (ocean world and islands)",
         {kRockFirstLoot, 10013, 10017, 10019}},
        {"island crops and bushes",
         "island objects (ocean world and islands)",
         {20004, 20006, 20007, 20008, 10031, 10010, 10011}},
    };
    return sources;
}

}  // namespace Game::Tidewend::Content
