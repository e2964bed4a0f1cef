/*
 * Pure rules behind the content tests: which weights can be drawn, which items can be obtained,
 * which tasks come up, how a class name stands in the type registry and which code points a text
 * holds. Apart from Fail they return their findings and report nothing themselves, so they can be
 * tested on small hand-made tables. Fail records a non-fatal failure, which lets a test go on and
 * show further findings in the same run. The reach and task walks both repeat passes over their
 * table until a pass adds nothing new.
 */
#include "tests/content/ContentRules.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/data/DataTask.h"
#include "game/data/GameData.h"
#include "tests/content/PendingContent.h"

namespace Game::Tidewend::Content {

void Fail(const std::string& rWhere, const std::string& rWhy) {
    ADD_FAILURE() << rWhere << ": " << rWhy;
}

std::vector<std::pair<size_t, std::string>> WeightProblems(const std::vector<int32_t>& rWeights,
                                                           bool bAnyMayBeLast) {
    std::vector<std::pair<size_t, std::string>> problems;
    for (size_t i = 0; i < rWeights.size(); ++i) {
        // An entry gets one finding at most. A lone entry of weight 1 is accepted, and {3, 1, 2}
        // passes as it stands, but with bAnyMayBeLast its index 1 is reported.
        if (rWeights[i] <= 0) {
            problems.emplace_back(i, "weight " + std::to_string(rWeights[i]) +
                                         " is never chosen; weights must be above 0");
        } else if (rWeights[i] == 1 && rWeights.size() > 1 &&
                   (bAnyMayBeLast || i + 1 == rWeights.size())) {
            problems.emplace_back(i, "weight 1 in last place is never chosen; use 2 or more");
        }
    }
    return problems;
}

Reach ComputeReach(GameData& rData, const std::set<int32_t>& rSea,
                   const std::set<int32_t>& rPending) {
    // Repeats passes over the recipes until one adds nothing, so the order of the rows does not
    // matter: with only 1 in hand, a recipe 5 made from 3 that stands before 3 made from 1 is
    // found in the second pass. Part counts play no role. It ends because every further pass needs
    // a new id from the table.
    auto close = [&rData](std::set<int32_t> have) {
        bool grew = true;
        while (grew) {
            grew = false;
            for (DataItemCraft& craft : rData.CraftTable) {
                // Without the test for an empty ingredient list, the flag below would stay true
                // and the item would count as free.
                if (have.contains(craft.Id) || craft.Items().empty())
                    continue;
                if (craft.RequireBuildingItemId > 0 && !have.contains(craft.RequireBuildingItemId))
                    continue;
                bool all = true;
                for (const Item& part : craft.Items())
                    all = all && have.contains(part.Id);
                if (all) {
                    have.insert(craft.Id);
                    grew = true;
                }
            }
        }
        return have;
    };
    Reach reach;
    reach.Now = close(rSea);
    // Starting from Now loses nothing, since it already holds rSea, and it guarantees that
    // WithPending contains all of Now.
    std::set<int32_t> more = reach.Now;
    more.insert(rPending.begin(), rPending.end());
    reach.WithPending = close(more);
    return reach;
}

std::set<int32_t> TasksEverListed(const std::vector<DataTask>& rTable, int32_t nDefaultGroup,
                                  int32_t nSequenceGroup) {
    std::set<int32_t> done;
    // The default group counts as completed from the start. That opens the tasks requiring it in
    // the first round, and it also keeps the tasks inside that group from ever being listed.
    std::set<int32_t> completedGroups = {nDefaultGroup};
    std::set<int32_t> listedEver;
    while (true) {
        std::set<int32_t> incomplete;
        std::set<int32_t> seen;
        for (const DataTask& task : rTable) {
            seen.insert(task.Group);
            if (!done.contains(task.Id))
                incomplete.insert(task.Group);
        }
        // A group is complete once none of its rows is missing from done. Completed groups are
        // only ever added, never taken back.
        for (int32_t group : seen) {
            if (!incomplete.contains(group))
                completedGroups.insert(group);
        }
        std::vector<int32_t> listed;
        for (const DataTask& task : rTable) {
            if (completedGroups.contains(task.Group) ||
                !completedGroups.contains(task.ReqGroupCompleted) || done.contains(task.Id))
                continue;
            listed.push_back(task.Id);
            // Ends the pass, so the rows behind an open sequence task wait. With sequence group 1
            // and rows 1 (group 1), 2 (group 1), 3 (group 2), the rounds list 1, then 2, then 3.
            if (task.Group == nSequenceGroup)
                break;
        }
        if (listed.empty())
            return listedEver;
        for (int32_t id : listed) {
            done.insert(id);
            listedEver.insert(id);
        }
    }
}

ClassLookup LookupClass(std::string_view rFullName, std::string_view rBase) {
    ClassLookup out;
    tw::TypeRegistry& registry = tw::TypeRegistry::Get();
    const tw::TypeInfo* base = rBase.empty() ? nullptr : registry.FindByFullName(rBase);
    out.Type = registry.FindByFullName(rFullName);
    if (!out.Type) {
        // A pending class is returned before the base is looked at, so its base is not checked.
        if (const PendingClass* pending = FindPendingClass(rFullName)) {
            out.State = ClassState::Pending;
            out.Note = std::string(pending->BuiltBy);
        } else {
            out.State = ClassState::Missing;
            out.Note = "no class " + std::string(rFullName) + " is registered";
        }
        return out;
    }
    if (!rBase.empty() && !base) {
        out.State = ClassState::WrongBase;
        out.Note = std::string(rFullName) + " is registered but its base " + std::string(rBase) +
                   " is not";
        return out;
    }
    // Tested ahead of the derivation, so an abstract class is reported as Abstract whatever its
    // base is.
    if (out.Type->IsAbstract()) {
        out.State = ClassState::Abstract;
        out.Note = std::string(rFullName) + " is abstract and cannot be made";
        return out;
    }
    if (base) {
        // The way the game resolves a name from data, so what passes here is what it makes.
        tw::LogCapture quiet;
        if (!registry.ResolveSubclass(rFullName, base, "content check")) {
            out.State = ClassState::WrongBase;
            out.Note = std::string(rFullName) + " does not derive from " + std::string(rBase);
            return out;
        }
    }
    out.State = ClassState::Found;
    return out;
}

std::vector<char32_t> DecodeUtf8(std::string_view rText, bool& bOk) {
    std::vector<char32_t> out;
    bOk = true;
    size_t i = 0;
    while (i < rText.size()) {
        const auto b = static_cast<unsigned char>(rText[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            // The lead byte gives the number of bytes that follow and the top bits of the value.
            // For E6 9C A8, cp runs through 0x6, 0x19C and 0x6728.
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            bOk = false;
            return out;
        }
        // The last byte of the sequence must lie inside the text: E6 9C alone gives 0 + 2 >= 2 and
        // fails. On failure, out keeps the points decoded so far, so callers have to look at bOk.
        if (i + static_cast<size_t>(extra) >= rText.size()) {
            bOk = false;
            return out;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(rText[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                bOk = false;
                return out;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

bool HasChinese(std::string_view rText) {
    bool ok = false;
    for (char32_t cp : DecodeUtf8(rText, ok)) {
        // This is the block of CJK Unified Ideographs. Chinese punctuation lies outside it, so a
        // text of punctuation alone does not count.
        if (cp >= 0x4E00 && cp <= 0x9FFF)
            return true;
    }
    return false;
}

}  // namespace Game::Tidewend::Content
