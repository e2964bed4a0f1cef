/*
 * Builds the value in aligned raw storage through its type's function pointers; that BinaryType
 * must outlive the box.
 */
#include "engine/reflect/BinaryBox.h"

namespace tw {

BinaryBox::BinaryBox(const BinaryType& rType)
    : mType(rType),
      mData(::operator new (rType.Size, std::align_val_t{alignof(std::max_align_t)})) {
    mType.Construct(mData);
}

BinaryBox::~BinaryBox() {
    mType.Destroy(mData);
    ::operator delete (mData, std::align_val_t{alignof(std::max_align_t)});
}

}  // namespace tw
