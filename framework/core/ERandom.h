#pragma once

#include "framework/core/TRandom.h"
#include "framework/core/Xorshift128.h"

namespace Skerrow {

// The seeded source of island generation.
class ERandom : public TRandom<Xorshift128> {
  public:
    ERandom() = default;
    explicit ERandom(uint32_t nSeed) : TRandom<Xorshift128>(nSeed) {}
};

}  // namespace Skerrow
