/*
 * Describes the navigation settings and the surface component to the type registry: a name, a base
 * where there is one, and the fields by name and member pointer.
 */
#include "engine/nav/NavRegistration.h"

#include "engine/core/Behaviour.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/ClassBuilder.h"

namespace tw {

void RegisterNavTypes() {
    // Bases first: the scene classes may not have been registered by their own folder yet.
    Class<Component>("Engine.Component").Base<Object>().Abstract();
    Class<Behaviour>("Engine.Behaviour").Base<Component>();

    // Registered ahead of the surface, whose mSettings field has this type.
    Class<NavBuildSettings>("Engine.NavBuildSettings")
        .Field("agentRadius", &NavBuildSettings::agentRadius)
        .Field("agentHeight", &NavBuildSettings::agentHeight)
        .Field("agentClimb", &NavBuildSettings::agentClimb)
        .Field("agentSlope", &NavBuildSettings::agentSlope)
        .Field("cellSize", &NavBuildSettings::cellSize)
        .Field("cellHeight", &NavBuildSettings::cellHeight)
        .Field("minRegionArea", &NavBuildSettings::minRegionArea);
    // These members are private; taking their addresses compiles only because NavMeshSurface
    // declares RegisterNavTypes a friend. A new serialized member needs its own line here.
    Class<NavMeshSurface>("Engine.NavMeshSurface")
        .Base<Behaviour>()
        .Field("mSettings", &NavMeshSurface::mSettings, kPrivate | kSerializeField)
        .Field("mSize", &NavMeshSurface::mSize, kPrivate | kSerializeField)
        .Field("mCenter", &NavMeshSurface::mCenter, kPrivate | kSerializeField);
}

}  // namespace tw
