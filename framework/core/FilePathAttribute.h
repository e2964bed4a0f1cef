#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Attribute.h"
#include "framework/core/PathType.h"

namespace Skerrow {

// Edits a text field as a file path of the given kind, offering files that match the
// filters.
class FilePathAttribute : public tw::Attribute {
  public:
    explicit FilePathAttribute(PathType rType = PathType::AbsolutePath,
                               std::vector<std::string> rFilters = {}, bool bEditable = true)
        : Type(rType), Filters(std::move(rFilters)), Editable(bEditable) {}

    PathType Type;
    std::vector<std::string> Filters;
    bool Editable;
};

}  // namespace Skerrow
