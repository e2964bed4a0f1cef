#pragma once

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldJson.h"
#include "engine/serialize/JsonValue.h"

namespace Halvane::detail {

// Reads a reply record through its registered fields: the whole text must be one JSON
// object, and a member of the wrong kind refuses the whole text.
template <class T>
bool ReadShowResult(const std::string& rText, T& rOut, const char* rWhat) {
    tw::JsonValue value;
    std::string error;
    if (!tw::JsonValue::Parse(rText, value, &error) || !value.IsObject()) {
        tw::Log::Error(tw::Format("{0}: the reply is not a JSON object ({1}): {2}", rWhat,
                                  error.empty() ? "not an object" : error, rText));
        return false;
    }
    T read;
    if (tw::ReadResult result = tw::FromJsonValue(&read, *tw::TypeOf<T>(), value); !result) {
        tw::Log::Error(
            tw::Format("{0}: the reply cannot be read ({1}): {2}", rWhat, result.error, rText));
        return false;
    }
    rOut = read;
    return true;
}

}  // namespace Halvane::detail
