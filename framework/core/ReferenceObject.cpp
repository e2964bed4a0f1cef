#include "framework/core/ReferenceObject.h"

#include "framework/core/ReferenceManager.h"

namespace Skerrow {

int32_t ReferenceObject::Increment() {
    ++mReferenceCount;
    if (mReferenceCount == 1) {
        std::shared_ptr<ReferenceObject> keep = weak_from_this().lock();
        if (mManager)
            mManager->HandleReferenceValid(*this);
        OnReferenceValid();
        return mReferenceCount;
    }
    return mReferenceCount;
}

int32_t ReferenceObject::Decrement() {
    if (mReferenceCount <= 0)
        return mReferenceCount;
    --mReferenceCount;
    if (mReferenceCount == 0) {
        // An immediate manager drops its entry inside the hook; the object lives on
        // until its own hook has run and the count is read.
        std::shared_ptr<ReferenceObject> keep = weak_from_this().lock();
        if (mManager)
            mManager->HandleReferenceEmpty(*this);
        OnReferenceEmpty();
        return mReferenceCount;
    }
    return mReferenceCount;
}

}  // namespace Skerrow
