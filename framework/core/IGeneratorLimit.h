#pragma once

namespace Skerrow {

// How often an entry was picked since its last reset, for the limited weighted choice.
class IGeneratorLimit {
  public:
    virtual ~IGeneratorLimit() = default;
    virtual int GetLimitNum() const = 0;
    virtual void SetLimitNum(int value) = 0;
};

}  // namespace Skerrow
