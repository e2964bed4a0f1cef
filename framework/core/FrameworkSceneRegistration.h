#pragma once

#include <string>

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/ReferenceManager.h"
#include "framework/core/TGameObjectPool.h"
#include "framework/core/TReferenceManager.h"
#include "framework/core/TSIgnoreAttribute.h"

namespace Skerrow {

// Registers the framework's scene-side classes (pools and pooled objects, the routine
// host, the contact relay, the gizmo component, the inspector attributes) and the
// reference-counting bases. The engine's component bases are registered here too when
// nobody has done so before.
void RegisterFrameworkSceneTypes();

// The manager of objects of class T, as the reference objects' constructors expect it;
// `rObjectClassName` is T's full name. Register T itself with
// Ctor<std::string, ReferenceManager*>().
template <class T>
void RegisterReferenceManager(const std::string& rObjectClassName) {
    tw::Class<TReferenceManager<T>>("Skerrow.TReferenceManager`1[" + rObjectClassName + "]")
        .template Base<ReferenceManager>()
        .GenericForm()
        .template Ctor<>()
        .template Ctor<bool>();
}

// The generic forms behind a pool map class T (needs RegisterFrameworkCoreTypes first);
// then register T on top with Base<TGameObjectPool<T>>().
template <class T>
void RegisterGameObjectPoolBase(const std::string& rName) {
    RegisterSettingBase<T>(rName);
    tw::Class<TGameObjectPool<T>>("Skerrow.TGameObjectPool`1[" + rName + "]")
        .template Base<TSingletonSetting<T>>()
        .GenericForm()
        .template Attr<TSIgnoreAttribute>();
}

}  // namespace Skerrow
