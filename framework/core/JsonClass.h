#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/JsonNode.h"

namespace Skerrow {

// An object: member names to nodes, kept in the order they were added.
class JsonClass : public JsonNode {
  public:
    using Member = std::pair<std::string, std::unique_ptr<JsonNode>>;

    JsonType GetType() const override { return JsonType::Class; }

    // nullptr for a missing name.
    JsonNode* Get(std::string_view rName) const;
    // Replaces the member or adds it at the end.
    void Set(std::string_view rName, std::unique_ptr<JsonNode> rNode);
    // A repeated name raises JsonException.
    void Add(std::string_view rName, std::unique_ptr<JsonNode> rNode);
    bool Remove(std::string_view rName);

    bool Contains(std::string_view rName) const { return Find(rName) >= 0; }
    int Count() const { return static_cast<int>(mChilds.size()); }
    const std::vector<Member>& Childs() const { return mChilds; }

  private:
    int Find(std::string_view rName) const;

    std::vector<Member> mChilds;
    std::unordered_map<std::string, int> mIndex;
};

}  // namespace Skerrow
