/*
 * Builds dotted name paths by climbing parents and resolves paths by descending through direct
 * children. Both FindChildFromPath forms go down one segment at a time through FindDirectChild,
 * which does not test its transform for null, so they check theirs first.
 */
#include "framework/core/TransformExtension.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Skerrow {

std::string TransformExtension::GetPath(const tw::Transform* rTransform,
                                        const tw::Transform* rEndParent) {
    std::vector<const tw::Transform*> chain;
    // Collected from the leaf upwards, hence the reversed walk below. A null rTransform, or one
    // equal to rEndParent, gives an empty path.
    for (const tw::Transform* t = rTransform; t != nullptr && t != rEndParent; t = t->GetParent())
        chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '.';
        path += (*it)->GetName();
    }
    return path;
}

tw::Transform* TransformExtension::FindDirectChild(const tw::Transform* rTransform,
                                                   std::string_view rName) {
    // Among children of the same name, the one with the lowest index wins.
    for (int i = 0, n = rTransform->ChildCount(); i < n; ++i) {
        tw::Transform* child = rTransform->GetChild(i);
        if (child != nullptr && child->GetName() == rName)
            return child;
    }
    return nullptr;
}

tw::Transform* TransformExtension::FindChildFromPath(const tw::Transform* rTransform,
                                                     std::string_view rFullPath) {
    if (rTransform == nullptr)
        return nullptr;
    const tw::Transform* current = rTransform;
    while (true) {
        // For "arm/hand" the slash is at 3: "arm" is looked up, four characters are dropped, and
        // "hand" is the last segment. An empty path or segment looks for a child with an empty
        // name.
        size_t slash = rFullPath.find('/');
        current = FindDirectChild(current, rFullPath.substr(0, slash));
        if (current == nullptr || slash == std::string_view::npos)
            return const_cast<tw::Transform*>(current);
        rFullPath.remove_prefix(slash + 1);
    }
}

tw::Transform* TransformExtension::FindChildFromPath(const tw::Transform* rTransform,
                                                     const std::vector<std::string>& rFullPathArray,
                                                     int nIndex) {
    if (rTransform == nullptr)
        return nullptr;
    if (nIndex < 0) {
        tw::Log::Error(tw::Format("FindChildFromPath: segment index {0} is negative", nIndex));
        return nullptr;
    }
    const tw::Transform* current = rTransform;
    // An nIndex at or past the end of the array skips the loop, so rTransform itself is returned.
    for (size_t i = static_cast<size_t>(nIndex); i < rFullPathArray.size() && current; ++i)
        current = FindDirectChild(current, rFullPathArray[i]);
    return const_cast<tw::Transform*>(current);
}

}  // namespace Skerrow
