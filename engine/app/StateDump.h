#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/serialize/JsonValue.h"

namespace tw {

// What a run looked like at its end, for scripted runs to check: a JSON object
//   {"frames": frames begun, "time": game seconds, "<section>": ..., ...}
// whose sections come from providers that game code registers by name (and unregisters
// before what they capture goes away).
class StateDump {
  public:
    // A section's value; a null value leaves the section out.
    using Provider = std::function<JsonValue()>;

    // Replaces a provider of the same name. An empty name, "frames", "time" or an empty
    // provider is refused with an error.
    static void Register(const std::string& section, Provider provider);
    static void Unregister(const std::string& section);
    static bool IsRegistered(const std::string& section);
    static void Clear();

    // The object now, sections in the order of their names. A provider that throws is
    // logged and left out.
    static JsonValue Collect();
    // {"x": .., "y": .., "z": ..}, the form sections write positions in.
    static JsonValue VectorValue(Vector3 value);
    // A readable text of `state`: one member a line, down to the members of each section.
    static std::string Text(const JsonValue& state);
    // Writes Text(Collect()) to a temporary file beside `path` and renames it over `path`,
    // so that a reader sees the old file or the whole new one. False with `error` set (and
    // logged) when it cannot; nothing is left behind then.
    static bool Write(const std::string& path, std::string& error);
};

}  // namespace tw
