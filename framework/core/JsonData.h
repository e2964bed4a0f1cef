#pragma once

#include <string>

#include "framework/core/JsonNode.h"

namespace Skerrow {

// A scalar as its token was written: a string without its quotes, a number or an
// identifier (true, false, null) verbatim.
class JsonData : public JsonNode {
  public:
    JsonData() = default;
    explicit JsonData(std::string data) : Data(std::move(data)) {}
    JsonType GetType() const override { return JsonType::Data; }

    std::string Data;
};

}  // namespace Skerrow
