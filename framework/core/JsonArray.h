#pragma once

#include <memory>
#include <vector>

#include "framework/core/JsonNode.h"

namespace Skerrow {

class JsonArray : public JsonNode {
  public:
    JsonType GetType() const override { return JsonType::Array; }

    // nullptr outside the array.
    JsonNode* Get(int index) const;
    // Replaces the node at index; false (and nothing changes) outside the array.
    bool Set(int index, std::unique_ptr<JsonNode> rNode);
    void Add(std::unique_ptr<JsonNode> rNode) { Array.push_back(std::move(rNode)); }
    int Count() const { return static_cast<int>(Array.size()); }

    std::vector<std::unique_ptr<JsonNode>> Array;
};

}  // namespace Skerrow
