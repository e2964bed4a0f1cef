#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tw {

// A structured buffer of Count elements of Stride bytes that compute kernels read and
// write. The processor copy is the buffer itself: upload and read-back are copies.
class ComputeBuffer {
  public:
    // A count or stride below 1 gives an invalid buffer (error).
    ComputeBuffer(int count, int stride);
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    int Count() const { return mCount; }
    int Stride() const { return mStride; }
    bool IsValid() const { return !mBytes.empty(); }
    // Frees the storage; the buffer is invalid afterwards.
    void Release();

    // The element type must be Stride bytes and the length at most Count (error otherwise).
    template <class T>
    bool SetData(const std::vector<T>& values) {
        if (!CheckAccess(sizeof(T), values.size(), "upload"))
            return false;
        if (!values.empty())
            std::memcpy(mBytes.data(), values.data(), values.size() * sizeof(T));
        return true;
    }
    // Fills values up to its length (at most Count).
    template <class T>
    bool GetData(std::vector<T>& values) const {
        if (!CheckAccess(sizeof(T), values.size(), "read-back"))
            return false;
        if (!values.empty())
            std::memcpy(values.data(), mBytes.data(), values.size() * sizeof(T));
        return true;
    }

    // The elements as T for a kernel; null when T is not Stride bytes or the buffer is gone.
    template <class T>
    T* Elements() {
        return (sizeof(T) == static_cast<size_t>(mStride) && IsValid())
                   ? reinterpret_cast<T*>(mBytes.data())
                   : nullptr;
    }

  private:
    bool CheckAccess(size_t elementSize, size_t length, const char* what) const;

    int mCount = 0;
    int mStride = 0;
    // Allocated storage is aligned for any element type of 4-byte fields.
    std::vector<std::byte> mBytes;
};

}  // namespace tw
