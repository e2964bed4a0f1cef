#pragma once

#include <deque>
#include <initializer_list>

#include "framework/core/IRandom.h"

namespace Skerrow::test {

// A generator that hands out given values, so that a test picks the draw it needs.
class ScriptedGenerator : public IRandom {
  public:
    uint32_t GetSeed() const override { return 0; }
    void SetSeed(uint32_t) override {}
    uint32_t Next() override {
        ++mDraws;
        if (mValues.empty())
            return 0;
        uint32_t v = mValues.front();
        mValues.pop_front();
        return v;
    }
    void Push(std::initializer_list<uint32_t> values) {
        mValues.insert(mValues.end(), values.begin(), values.end());
    }
    int Draws() const { return mDraws; }

  private:
    std::deque<uint32_t> mValues;
    int mDraws = 0;
};

}  // namespace Skerrow::test
