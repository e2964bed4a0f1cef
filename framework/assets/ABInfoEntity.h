#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/Dictionary.h"

namespace Skerrow {

// One bundle's catalogue entry.
class ABInfoEntity : public tw::Reflected {
  public:
    using TextDictionary = tw::Dictionary<std::string, std::string>;

    // The bundle's content hash as the build wrote it.
    std::string Hash;
    // The bundles this one needs, in load order; missing until set.
    std::optional<std::vector<std::string>> Depend;
    // Load name of each asset or scene, mapped to its full path inside the bundle. A
    // catalogue that marks it missing reads as empty.
    TextDictionary LoadNameToFullName;
    // Kept in the catalogue; the loader does not read it.
    std::vector<std::string> SceneNames;
};

}  // namespace Skerrow
