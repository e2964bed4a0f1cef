#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tw {

// A sequence whose length is fixed when it is made, kept apart from growable lists so the
// registry can tell the two apart.
template <class E>
class Array {
  public:
    Array() = default;
    explicit Array(size_t n) : mItems(n) {}
    Array(std::initializer_list<E> items) : mItems(items) {}

    size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }
    E* data() { return mItems.data(); }
    const E* data() const { return mItems.data(); }
    E& operator[](size_t i) { return mItems[i]; }
    const E& operator[](size_t i) const { return mItems[i]; }
    auto begin() { return mItems.begin(); }
    auto end() { return mItems.end(); }
    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }
    friend bool operator==(const Array&, const Array&) = default;

  private:
    std::vector<E> mItems;
};

}  // namespace tw
