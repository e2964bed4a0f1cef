#pragma once

namespace Game::Tidewend {

// A pointer from one table row to another, set when the tables are initialised. A copied
// row starts unlinked (the pointer would lead into the tables it was copied from); a moved
// row keeps its link, so tables can grow and be sorted.
template <class T>
class RowLink {
  public:
    RowLink() = default;
    RowLink(T* p) : mPtr(p) {}
    RowLink(const RowLink&) {}
    RowLink& operator=(const RowLink&) {
        mPtr = nullptr;
        return *this;
    }
    RowLink(RowLink&& rOther) noexcept : mPtr(rOther.mPtr) {}
    RowLink& operator=(RowLink&& rOther) noexcept {
        mPtr = rOther.mPtr;
        return *this;
    }
    RowLink& operator=(T* p) {
        mPtr = p;
        return *this;
    }

    T* Get() const { return mPtr; }
    operator T*() const { return mPtr; }
    T* operator->() const { return mPtr; }

  private:
    T* mPtr = nullptr;
};

}  // namespace Game::Tidewend
