#pragma once

namespace Skerrow {

class IGenerateObject;

// An owner of world objects; it lists them without owning them.
class IGenerateObjectContainer {
  public:
    virtual ~IGenerateObjectContainer() = default;

    virtual void Add(IGenerateObject* rObject) = 0;
    virtual void Remove(IGenerateObject* rObject) = 0;
    virtual void ClearAndFree() = 0;
};

}  // namespace Skerrow
