#pragma once

#include "engine/core/Object.h"

namespace tw {

// Base of class and member attributes. Like every attribute kind, a subclass says
// whether subclasses of the class that carries it inherit it.
class Attribute : public Reflected {
  public:
    virtual bool Inherited() const { return true; }
};

}  // namespace tw
