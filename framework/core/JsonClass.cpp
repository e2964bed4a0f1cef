/*
 * Members live in a vector, which holds their order, while a map from name to vector position
 * serves the lookups. Whatever changes one has to change the other, or a name leads to the wrong
 * member.
 */
#include "framework/core/JsonClass.h"

#include "engine/core/Format.h"
#include "framework/core/JsonException.h"

namespace Skerrow {

int JsonClass::Find(std::string_view rName) const {
    auto it = mIndex.find(std::string(rName));
    return it == mIndex.end() ? -1 : it->second;
}

JsonNode* JsonClass::Get(std::string_view rName) const {
    int i = Find(rName);
    return i < 0 ? nullptr : mChilds[static_cast<size_t>(i)].second.get();
}

void JsonClass::Set(std::string_view rName, std::unique_ptr<JsonNode> rNode) {
    int i = Find(rName);
    if (i >= 0) {
        mChilds[static_cast<size_t>(i)].second = std::move(rNode);
        return;
    }
    // Count() is read before the append, so it is the position the new member is about to take.
    mIndex.emplace(std::string(rName), Count());
    mChilds.emplace_back(std::string(rName), std::move(rNode));
}

void JsonClass::Add(std::string_view rName, std::unique_ptr<JsonNode> rNode) {
    // Checked first, because Set would silently replace the existing node.
    if (Contains(rName)) {
        throw JsonException(tw::Format("JsonClass.Add => repeated member name \"{0}\"", rName));
    }
    Set(rName, std::move(rNode));
}

bool JsonClass::Remove(std::string_view rName) {
    int i = Find(rName);
    if (i < 0)
        return false;
    mChilds.erase(mChilds.begin() + i);
    mIndex.erase(std::string(rName));
    // Members behind the erased one moved down: removing b from a=0, b=1, c=2 leaves c=1.
    for (auto& [name, index] : mIndex) {
        if (index > i)
            --index;
    }
    return true;
}

}  // namespace Skerrow
