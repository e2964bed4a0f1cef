#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Skerrow {

// Hierarchy helpers on transforms.
class TransformExtension {
  public:
    // The first T on the transform or on its ancestors, walking up; inactive objects
    // count too.
    template <class T>
    static T* GetParentComponent(const tw::Transform* rTransform) {
        for (const tw::Transform* t = rTransform; t != nullptr; t = t->GetParent()) {
            if (T* found = t->GetGameObject()->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    // The names from just below rEndParent down to rTransform, joined with ".". With no
    // rEndParent (or one that is not an ancestor) the path starts at the root.
    static std::string GetPath(const tw::Transform* rTransform,
                               const tw::Transform* rEndParent = nullptr);

    // Splits the path at "/" and looks each segment up by name among the direct
    // children of the previous result; nothing as soon as one is missing.
    static tw::Transform* FindChildFromPath(const tw::Transform* rTransform,
                                            std::string_view rFullPath);
    // The same over prepared segments, starting at segment nIndex.
    static tw::Transform* FindChildFromPath(const tw::Transform* rTransform,
                                            const std::vector<std::string>& rFullPathArray,
                                            int nIndex);

  private:
    static tw::Transform* FindDirectChild(const tw::Transform* rTransform, std::string_view rName);
};

}  // namespace Skerrow
