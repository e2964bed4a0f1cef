/*
 * Names the three asset classes in the type registry, each with Object as its base and no fields
 * of its own.
 */
#include "engine/resources/ResourcesRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/DataAsset.h"

namespace tw {

void RegisterResourceTypes() {
    Class<DataAsset>("Engine.DataAsset").Base<Object>();
    Class<TextAsset>("Engine.TextAsset").Base<Object>();
    Class<AssetBundle>("Engine.AssetBundle").Base<Object>();
}

}  // namespace tw
