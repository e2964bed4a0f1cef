#pragma once

#include <string>

#include "engine/reflect/Attribute.h"
#include "framework/core/PathType.h"

namespace Skerrow {

// Edits a text field as a folder path of the given kind.
class FolderAttribute : public tw::Attribute {
  public:
    explicit FolderAttribute(PathType rType = PathType::AbsolutePath, std::string rKey = {},
                             bool bEditable = true)
        : Type(rType), Key(std::move(rKey)), Editable(bEditable) {}

    PathType Type;
    std::string Key;
    bool Editable;
};

}  // namespace Skerrow
