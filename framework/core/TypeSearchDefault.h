#pragma once

#include "framework/core/Module.h"
#include "framework/core/SingletonSetting.h"
#include "framework/core/TSIgnoreAttribute.h"
#include "framework/core/TypeSearchBase.h"

namespace Skerrow {

template <class T>
class TypeSearchDefault : public TypeSearchFull<T, TSIgnoreAttribute> {};

// The editor's lists of module classes and of settings classes.
class ModuleTypes : public TypeSearchDefault<Module> {};
class SingletonSettingTypes : public TypeSearchDefault<SingletonSetting> {};

}  // namespace Skerrow
