/*
 * Elements are owned by the array and handed out as raw pointers, so a pointer from Get dies when
 * Set replaces its node.
 */
#include "framework/core/JsonArray.h"

namespace Skerrow {

JsonNode* JsonArray::Get(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return Array[static_cast<size_t>(index)].get();
}

bool JsonArray::Set(int index, std::unique_ptr<JsonNode> rNode) {
    if (index < 0 || index >= Count())
        return false;
    Array[static_cast<size_t>(index)] = std::move(rNode);
    return true;
}

}  // namespace Skerrow
