#pragma once

#include <string>

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/Module.h"
#include "framework/core/TModule.h"
#include "framework/core/TSIgnoreAttribute.h"
#include "framework/core/TSingleton.h"
#include "framework/core/TSingletonSetting.h"
#include "framework/core/TypeSearchBase.h"

namespace Skerrow {

// Registers the framework core's classes with the type registry.
void RegisterFrameworkCoreTypes();

// The generic forms behind a settings class, a module class and a plain singleton class;
// call before registering the class itself. `name` is the class's full name.
template <class T>
void RegisterSettingBase(const std::string& name) {
    tw::Class<TSingletonSetting<T>>("Skerrow.TSingletonSetting`1[" + name + "]")
        .template Base<SingletonSetting>()
        .GenericForm()
        .template Attr<TSIgnoreAttribute>();
}
template <class T>
void RegisterModuleBase(const std::string& name) {
    tw::Class<TModule<T>>("Skerrow.TModule`1[" + name + "]")
        .template Base<Module>()
        .GenericForm()
        .template Attr<TSIgnoreAttribute>();
}
template <class T>
void RegisterSingletonBase(const std::string& name) {
    tw::Class<TSingleton<T>>("Skerrow.TSingleton`1[" + name + "]")
        .template Base<tw::Reflected>()
        .GenericForm();
}
// A type list's generic forms; then register the list class itself on top.
template <class T, class TIgnore>
void RegisterTypeListBase(const std::string& fullFormName) {
    auto b = tw::Class<TypeSearchFull<T, TIgnore>>(fullFormName);
    if (!b.IsNew())
        return;
    b.template Base<TypeSearchBase>().GenericForm();
    TypeSearchFull<T, TIgnore>::Describe(b);
}

}  // namespace Skerrow
