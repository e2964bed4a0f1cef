#pragma once

#include "engine/reflect/BinaryType.h"

namespace tw {

// Owned raw storage for one value of a binary type.
class BinaryBox {
  public:
    explicit BinaryBox(const BinaryType& rType);
    ~BinaryBox();
    BinaryBox(const BinaryBox&) = delete;
    BinaryBox& operator=(const BinaryBox&) = delete;
    void* Get() { return mData; }

  private:
    const BinaryType& mType;
    void* mData;
};

}  // namespace tw
