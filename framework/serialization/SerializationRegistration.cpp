/*
 * Describes the serialization attributes, the self-serialising base class and its type list to the
 * reflection registry. One function does it all in a fixed order: the core framework types first,
 * then each class after any base that is also registered here. The attribute classes come before
 * the type-list classes.
 */
#include "framework/serialization/SerializationRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/serialization/SBDynamicAttribute.h"
#include "framework/serialization/SBEnableAttribute.h"
#include "framework/serialization/SBGroupIneritedAttribute.h"
#include "framework/serialization/SBIgnoreAttribute.h"
#include "framework/serialization/SerializerBinary.h"
#include "framework/serialization/SerializerBinaryTypes.h"

namespace Skerrow {

void RegisterSerializationTypes() {
    RegisterFrameworkCoreTypes();
    tw::Class<SBIgnoreAttribute>("Skerrow.SBIgnoreAttribute").Base<tw::Attribute>().Ctor<>();
    tw::Class<SBEnableAttribute>("Skerrow.SBEnableAttribute").Base<tw::Attribute>().Ctor<>();
    tw::Class<SBDynamicAttribute>("Skerrow.SBDynamicAttribute").Base<tw::Attribute>().Ctor<>();
    // Goes ahead of SBGroupIneritedAttribute, which names it as its base. GroupName is public to
    // reflection but flagged as non-serialized.
    tw::Class<SBGroupAttribute>("Skerrow.SBGroupAttribute")
        .Base<tw::Attribute>()
        .Ctor<std::string>()
        .Field("GroupName", &SBGroupAttribute::GroupName, tw::kPublic | tw::kNonSerialized);
    tw::Class<SBGroupIneritedAttribute>("Skerrow.SBGroupIneritedAttribute")
        .Base<SBGroupAttribute>()
        .Ctor<std::string>();
    tw::Class<SerializerBinary>("Skerrow.SerializerBinary").Base<tw::Reflected>().Ctor<>();
    RegisterTypeListBase<SerializerBinary, TSIgnoreAttribute>(
        "Skerrow.TypeSearchFull`2[Skerrow.SerializerBinary,Skerrow.TSIgnoreAttribute]");
    // Middle link of a three-class chain: it derives from the TypeSearchFull form named just
    // above, and SerializerBinaryTypes derives from it, so the three stay in this order.
    tw::Class<TypeSearchDefault<SerializerBinary>>(
        "Skerrow.TypeSearchDefault`1[Skerrow.SerializerBinary]")
        .Base<TypeSearchFull<SerializerBinary, TSIgnoreAttribute>>()
        .GenericForm();
    tw::Class<SerializerBinaryTypes>("Skerrow.SerializerBinaryTypes")
        .Base<TypeSearchDefault<SerializerBinary>>();
}

}  // namespace Skerrow
