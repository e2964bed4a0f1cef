/*
 * Lets callers draw 32-bit numbers and read or set the seed through one interface.
 */
#pragma once

#include <cstdint>

namespace Skerrow {

// A 32-bit generator.
class IRandom {
  public:
    virtual ~IRandom() = default;
    virtual uint32_t GetSeed() const = 0;
    virtual void SetSeed(uint32_t nSeed) = 0;
    virtual uint32_t Next() = 0;
};

}  // namespace Skerrow
