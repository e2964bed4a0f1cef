/*
 * Allocates a zero-filled block of bytes and checks, before the typed upload and read-back copy
 * anything, that element size and length fit it.
 */
#include "engine/render/ComputeBuffer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

ComputeBuffer::ComputeBuffer(int count, int stride) {
    if (count < 1 || stride < 1) {
        Log::Error(
            Format("ComputeBuffer: {0} elements of {1} bytes is not possible", count, stride));
        return;
    }
    mCount = count;
    mStride = stride;
    // Widened before multiplying, as 50000 elements of 50000 bytes would already overflow an int.
    mBytes.assign(static_cast<size_t>(count) * static_cast<size_t>(stride), std::byte{0});
}

void ComputeBuffer::Release() {
    mBytes.clear();
    // clear() alone would keep the memory. Count and stride keep their values, so only the empty
    // storage marks the buffer as invalid.
    mBytes.shrink_to_fit();
}

bool ComputeBuffer::CheckAccess(size_t elementSize, size_t length, const char* what) const {
    if (!IsValid()) {
        Log::Error(Format("ComputeBuffer: {0} on a released or invalid buffer", what));
        return false;
    }
    if (elementSize != static_cast<size_t>(mStride) || length > static_cast<size_t>(mCount)) {
        Log::Error(Format("ComputeBuffer: {0} of {1} elements of {2} bytes into {3} of {4}", what,
                          length, elementSize, mCount, mStride));
        return false;
    }
    return true;
}

}  // namespace tw
