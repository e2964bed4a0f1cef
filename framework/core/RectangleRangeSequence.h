#pragma once

#include <iterator>

#include "engine/core/Math.h"

namespace Skerrow {

// The lazy scatter of RandomExtension::RectangleRange: each step draws one point. It is
// walked once; asking for a second begin() raises std::logic_error.
class RectangleRangeSequence {
  public:
    RectangleRangeSequence(int nCount, float XYSize, float Y, tw::Vector3 rOffset)
        : mRemaining(nCount), mSize(XYSize), mY(Y), mOffset(rOffset) {}

    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = tw::Vector3;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        const tw::Vector3& operator*() const { return mOwner->mCurrent; }
        const tw::Vector3* operator->() const { return &mOwner->mCurrent; }
        Iterator& operator++() {
            mOwner->Advance();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const {
            return mOwner == nullptr || mOwner->mRemaining < 0;
        }

      private:
        friend class RectangleRangeSequence;
        explicit Iterator(RectangleRangeSequence* owner) : mOwner(owner) {}
        RectangleRangeSequence* mOwner = nullptr;
    };

    Iterator begin();
    std::default_sentinel_t end() const { return {}; }

  private:
    // Draws the next point, or marks the end (mRemaining < 0) once nCount points were made.
    void Advance();

    int mRemaining;
    float mSize;
    float mY;
    tw::Vector3 mOffset;
    tw::Vector3 mCurrent;
    bool mStarted = false;
};

}  // namespace Skerrow
