#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {
class TypeInfo;
}

namespace Game::Tidewend {
class DataTask;
class GameData;
}  // namespace Game::Tidewend

namespace Game::Tidewend::Content {

// One test failure per finding, naming the content file and line first.
void Fail(const std::string& rWhere, const std::string& rWhy);

// Weighted choice walks its entries with a test closed at both ends: an entry of weight 0
// or less is never chosen, and the last of several entries wins for only p - 1 draws, so a
// last entry of weight 1 is never chosen either. With bAnyMayBeLast (the list loses an
// entry after each pick) every entry has to stand in last place.
std::vector<std::pair<size_t, std::string>> WeightProblems(const std::vector<int32_t>& rWeights,
                                                           bool bAnyMayBeLast = false);

// What can be obtained: from the sea (floating loot, fishing, the starter tools) and the
// recipes that need only such items and crafting buildings, and what else follows once the
// pending sources exist.
struct Reach {
    std::set<int32_t> Now;
    std::set<int32_t> WithPending;
};
Reach ComputeReach(GameData& rData, const std::set<int32_t>& rSea,
                   const std::set<int32_t>& rPending);

// The tasks the task list ever shows to a player who completes and claims whatever it
// shows, walked as the refresh walks the table (groups completed, requirements met, the
// pass ending at the first open task of the sequence group).
std::set<int32_t> TasksEverListed(const std::vector<DataTask>& rTable, int32_t nDefaultGroup,
                                  int32_t nSequenceGroup);

// How a class named by the content stands in the type registry.
enum class ClassState { Found, Pending, Missing, WrongBase, Abstract };
struct ClassLookup {
    ClassState State = ClassState::Missing;
    const tw::TypeInfo* Type = nullptr;
    std::string Note;  // who builds a pending class; what is wrong otherwise
};
// rBase empty: any registered class will do.
ClassLookup LookupClass(std::string_view rFullName, std::string_view rBase);

// Code points of a UTF-8 text; bOk false when it is not valid UTF-8.
std::vector<char32_t> DecodeUtf8(std::string_view rText, bool& bOk);
bool HasChinese(std::string_view rText);

}  // namespace Game::Tidewend::Content
