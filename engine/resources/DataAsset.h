#pragma once

#include <string>

#include "engine/core/Object.h"

namespace tw {

// An authored data asset: an engine object whose saved fields come from a JSON file of
// the resource folder ({"$type": class, fields...}).
class DataAsset : public Object {
  public:
    // Kept for the whole run: unloading unused assets never takes it.
    bool IsPinned() const { return mPinned; }
    void Pin() { mPinned = true; }

    // Ends the asset's life: every handle reads absent. The resource store frees it.
    void MarkAssetDestroyed() { MarkDestroyed(); }

  private:
    bool mPinned = false;
};

// The text of a file in the resource folder.
class TextAsset : public Object {
  public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : mText(std::move(text)) {}
    const std::string& Text() const { return mText; }

  private:
    std::string mText;
};

}  // namespace tw
