#pragma once

#include <memory>
#include <string_view>

#include "framework/core/JsonNode.h"
#include "framework/core/Tokenizer.h"

namespace Skerrow {

// Reads a JSON text into a node tree. Lenient where the tokenizer is (comments, names
// without quotes); strings have no escape sequences and scalars keep their written text.
//
// Returns nullptr when the value is a symbol. Raises JsonException for a repeated member
// name (so also for an object left open at the end of the text), for an array left open at
// the end of the text, and for nesting deeper than MaxDepth.
class Json {
  public:
    static constexpr int MaxDepth = 256;

    // With comments allowed.
    static std::unique_ptr<JsonNode> Parse(std::string_view text);
    static std::unique_ptr<JsonNode> Parse(Tokenizer& rTokenizer);
};

}  // namespace Skerrow
