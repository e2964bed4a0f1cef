#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "framework/core/TransformExtension.h"

namespace Skerrow {

// Hierarchy and layer helpers on scene objects.
class GameObjectExtension {
  public:
    // The first T on the object or its ancestors; nothing for an object that is not alive.
    template <class T>
    static T* GetParentComponent(const tw::GameObject* gameObject) {
        if (!tw::IsAlive(gameObject))
            return nullptr;
        return TransformExtension::GetParentComponent<T>(gameObject->GetTransform());
    }

    // Sets the layer of the object, then of every descendant, depth first with children
    // in order. An object that is not alive is ignored; a layer outside 0..31 is refused
    // with an error and changes nothing.
    static void SetLayer(tw::GameObject* gameObject, int layer);
    // SetLayer with the layer of that name. An unknown name leaves every layer as it is,
    // with a warning.
    static void SetLayerFromName(tw::GameObject* gameObject, std::string_view layerName);

  private:
    static void SetLayerTree(tw::GameObject& rObject, int layer);
};

}  // namespace Skerrow
