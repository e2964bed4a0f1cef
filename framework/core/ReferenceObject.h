#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Skerrow {

class ReferenceManager;

// A named, reference-counted object kept by a manager. Made through std::make_shared
// (the managers construct it by reflection), so that it stays alive through its own hooks
// even when the manager lets go of it there.
class ReferenceObject : public tw::Reflected, public std::enable_shared_from_this<ReferenceObject> {
  public:
    ReferenceObject(std::string rName, ReferenceManager* rManager)
        : mName(std::move(rName)), mManager(rManager) {}

    const std::string& Name() const { return mName; }
    int32_t ReferenceCount() const { return mReferenceCount; }
    ReferenceManager* Manager() const { return mManager; }

    // Both return the new count; the count never goes below 0.
    int32_t Increment();
    int32_t Decrement();

    // Releases what the object holds.
    virtual void Discard() = 0;
    virtual void OnReferenceValid() {}
    virtual void OnReferenceEmpty() {}

  private:
    template <class T>
    friend class TReferenceManager;

    std::string mName;
    int32_t mReferenceCount = 0;
    ReferenceManager* mManager = nullptr;
};

}  // namespace Skerrow
