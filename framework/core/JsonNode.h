#pragma once

namespace Skerrow {

enum class JsonType {
    Class = 0,
    Array = 1,
    Data = 2,
};

// A node of the framework's JSON tree.
class JsonNode {
  public:
    virtual ~JsonNode() = default;
    virtual JsonType GetType() const = 0;
};

}  // namespace Skerrow
