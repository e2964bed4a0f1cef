#pragma once

namespace Skerrow {

// An entry of a weighted choice. Entries with a weight of 0 or less are never picked.
class IGenerator {
  public:
    virtual ~IGenerator() = default;
    virtual int GetProbability() const = 0;
};

}  // namespace Skerrow
