#pragma once

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// Leaves the class that carries it out of type lists; its subclasses stay in.
class TSIgnoreAttribute : public tw::Attribute {
  public:
    bool Inherited() const override { return false; }
};

// Leaves the class out together with all its subclasses.
class TSIgnoreInheritedAttribute : public TSIgnoreAttribute {
  public:
    bool Inherited() const override { return true; }
};

}  // namespace Skerrow
