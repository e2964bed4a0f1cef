#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Attribute.h"

namespace Skerrow {

enum class SingletonSettingType : int32_t {
    Editor = 0,           // exists only in the editor; nothing at run time
    Runtime = 1,          // the shared asset itself
    RuntimeInstance = 2,  // an independent copy; the asset never changes
};

// Names how a settings class is loaded and the editor path of its asset, which lies in
// a folder named "Resources". Read on the concrete class only.
class SingletonSettingAttribute : public tw::Attribute {
  public:
    SingletonSettingAttribute(SingletonSettingType rSettingType, std::string rAssetPath)
        : SettingType(rSettingType), AssetPath(std::move(rAssetPath)) {}

    SingletonSettingType SettingType;
    std::string AssetPath;
};

}  // namespace Skerrow
