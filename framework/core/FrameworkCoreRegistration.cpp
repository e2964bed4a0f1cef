/*
 * Describes the framework core's classes and enums to the type registry, giving each a full name,
 * a base, fields and attributes. One function does it all in sequence: resource types, ignore
 * attributes, setting classes, then the type lists built over those settings. Where a class builds
 * on another one registered here, the base comes first, so keep that order when adding entries.
 */
#include "framework/core/FrameworkCoreRegistration.h"

#include "engine/resources/ResourcesRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "framework/core/TypeSearchAttribute.h"
#include "framework/core/TypeSearchCore.h"
#include "framework/core/TypeSearchDefault.h"

namespace Skerrow {

void RegisterFrameworkCoreTypes() {
    tw::RegisterResourceTypes();
    tw::Class<TSIgnoreAttribute>("Skerrow.TSIgnoreAttribute").Base<tw::Attribute>();
    tw::Class<TSIgnoreInheritedAttribute>("Skerrow.TSIgnoreInheritedAttribute")
        .Base<TSIgnoreAttribute>();
    tw::Enum<SingletonSettingType>("Skerrow.SingletonSettingType")
        .Value("Editor", SingletonSettingType::Editor)
        .Value("Runtime", SingletonSettingType::Runtime)
        .Value("RuntimeInstance", SingletonSettingType::RuntimeInstance);
    tw::Class<SingletonSettingAttribute>("Skerrow.SingletonSettingAttribute")
        .Base<tw::Attribute>()
        .Field("SettingType", &SingletonSettingAttribute::SettingType)
        .Field("AssetPath", &SingletonSettingAttribute::AssetPath);
    tw::Class<SingletonSetting>("Skerrow.SingletonSetting")
        .Base<tw::DataAsset>()
        .Attr<TSIgnoreAttribute>();
    tw::Class<Module>("Skerrow.Module").Base<SingletonSetting>().Attr<TSIgnoreAttribute>();

    tw::Class<TypeSearchBase>("Skerrow.TypeSearchBase").Base<tw::Reflected>();
    // The generic singleton form goes in first because TypeSearchCore names it as its base.
    RegisterSingletonBase<TypeSearchCore>("Skerrow.TypeSearchCore");
    tw::Class<TypeSearchCore>("Skerrow.TypeSearchCore").Base<TSingleton<TypeSearchCore>>().Ctor<>();
    // The helper adds the base and calls Describe only when the form is new, so repeating the call
    // does not describe it twice.
    RegisterTypeListBase<Module, TSIgnoreAttribute>(
        "Skerrow.TypeSearchFull`2[Skerrow.Module,Skerrow.TSIgnoreAttribute]");
    // A list is a chain of three classes: TypeSearchFull, TypeSearchDefault, then the named list.
    // The number after the backquote counts the type arguments in brackets, here 1.
    tw::Class<TypeSearchDefault<Module>>("Skerrow.TypeSearchDefault`1[Skerrow.Module]")
        .Base<TypeSearchFull<Module, TSIgnoreAttribute>>()
        .GenericForm();
    tw::Class<ModuleTypes>("Skerrow.ModuleTypes").Base<TypeSearchDefault<Module>>();
    RegisterTypeListBase<SingletonSetting, TSIgnoreAttribute>(
        "Skerrow.TypeSearchFull`2[Skerrow.SingletonSetting,Skerrow.TSIgnoreAttribute]");
    tw::Class<TypeSearchDefault<SingletonSetting>>(
        "Skerrow.TypeSearchDefault`1[Skerrow.SingletonSetting]")
        .Base<TypeSearchFull<SingletonSetting, TSIgnoreAttribute>>()
        .GenericForm();
    tw::Class<SingletonSettingTypes>("Skerrow.SingletonSettingTypes")
        .Base<TypeSearchDefault<SingletonSetting>>();
    // The field is flagged public but non-serialized.
    tw::Class<TypeSearchAttribute>("Skerrow.TypeSearchAttribute")
        .Base<tw::Attribute>()
        .Field("TypeSearchType", &TypeSearchAttribute::TypeSearchType,
               tw::kPublic | tw::kNonSerialized);
}

}  // namespace Skerrow
