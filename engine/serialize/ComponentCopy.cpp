/*
 * Supplies the two hooks for copying components and registers the scene classes. One hook makes a
 * bare component of the source's class on the new object; the other fills in its saved fields
 * through an object remap. Being separate, they let all the copies exist before a reference is
 * pointed at one.
 */
#include "engine/serialize/ComponentCopy.h"

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/InspectorEvent.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/serialize/FieldJson.h"

namespace tw {

namespace {

// Copies no field. An unregistered class, or one whose new object is not a component, is logged
// and gives null; `made` frees the rejected object.
Component* CloneComponent(const Component& src, GameObject& dst) {
    const TypeInfo* t = TypeOfObject(src);
    if (!t) {
        Log::Error(Format("Cannot copy a component of unregistered class {0}", typeid(src).name()));
        return nullptr;
    }
    std::unique_ptr<Reflected> made(t->New());
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) {
        Log::Error(Format("Cannot copy a component of class {0}", t->FullName()));
        return nullptr;
    }
    made.release();
    return dst.AddComponentWithoutHooks(std::unique_ptr<Component>(component));
}

// Does nothing unless both components have the same registered class, because one type's field
// list is applied to both.
void CopyComponent(const Component& src, Component& dst, const ObjectRemap& remap) {
    const TypeInfo* t = TypeOfObject(src);
    if (!t || TypeOfObject(dst) != t)
        return;
    CopyContext ctx;
    ctx.remap = [&remap](Object* o) { return remap.Find(o); };
    CopySerializedFields(t->FromReflected(const_cast<Component*>(&src)), t->FromReflected(&dst), *t,
                         ctx);
}

}  // namespace

void InstallFieldCopyHooks() {
    InstallComponentCopyHooks({&CloneComponent, &CopyComponent});
}

void RegisterSceneTypes() {
    Class<GameObject>("Engine.GameObject").Base<Object>();
    Class<Component>("Engine.Component").Base<Object>().Abstract();
    Class<Transform>("Engine.Transform").Base<Component>();
    Class<Behaviour>("Engine.Behaviour").Base<Component>();
    Class<PersistentCall>("Engine.PersistentCall")
        .Field("Target", &PersistentCall::Target)
        .Field("Method", &PersistentCall::Method);
    Class<InspectorEvent>("Engine.InspectorEvent").Field("Calls", &InspectorEvent::Calls);
}

}  // namespace tw
