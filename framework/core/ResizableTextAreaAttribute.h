#pragma once

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// Edits a text field in a text area that grows with its content.
class ResizableTextAreaAttribute : public tw::Attribute {};

}  // namespace Skerrow
