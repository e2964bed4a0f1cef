/*
 * Describes the test classes to the reflection system and implements the two that encode
 * themselves. For a reflected class, the names, flags and attributes listed at registration are
 * what describes its members at run time. Tree and Branch list no members and move their values
 * through a BinaryWriter and BinaryReader instead, recursing through Child by way of the dynamic
 * writer and reader. Their bytes carry no field names, so each Deserialize has to mirror the order
 * of its Serialize. RegisterTestTypes must run before a test looks up one of these classes by
 * name.
 */
#include "SerializationTestTypes.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/serialization/SBDynamicAttribute.h"
#include "framework/serialization/SBEnableAttribute.h"
#include "framework/serialization/SBIgnoreAttribute.h"
#include "framework/serialization/SerializationRegistration.h"
#include "framework/serialization/SerializerBinaryDeserialize.h"
#include "framework/serialization/SerializerBinarySerialize.h"
#include "framework/serialization/ValueTypeDeserialize.h"
#include "framework/serialization/ValueTypeSerialize.h"

namespace SerializationTests {

using namespace Skerrow;

// Writes Id as four bytes, then Child as a dynamic record: a flag and, when there is a child, its
// class name and its own Serialize output. An Id of 2 without a child gives 02 00 00 00 00, the
// last byte being the flag for the missing child.
void Tree::Serialize(BinaryWriter& w) const {
    ValueTypeSerialize::Serialize(w, Id);
    SerializerBinarySerialize::SerializeDynamic(w, Child);
}
// Reads in the order Serialize wrote. The current field value is passed along because its type
// selects what is read; the result then replaces the field.
void Tree::Deserialize(BinaryReader& r) {
    Id = ValueTypeDeserialize::Deserialize(r, Id);
    Child = SerializerBinaryDeserialize::DeserializeDynamic(r, Child);
}
// The Tree part goes first, so Label ends up behind the whole chain of children and not next to
// Id.
void Branch::Serialize(BinaryWriter& w) const {
    Tree::Serialize(w);
    ValueTypeSerialize::Serialize(w, Label);
}
// The base has to read first: it consumes the Id and the nested children, which leaves the reader
// at the start of Label.
void Branch::Deserialize(BinaryReader& r) {
    Tree::Deserialize(r);
    Label = ValueTypeDeserialize::Deserialize(r, Label);
}

// The test fixture calls this before each of its tests, so the same names are registered
// repeatedly within one process.
void RegisterTestTypes() {
    RegisterSerializationTypes();
    tw::Class<IntAndText>("Tests.IntAndText")
        .Ctor<>()
        .Field("Number", &IntAndText::Number)
        .Field("Text", &IntAndText::Text);
    tw::Class<Texts>("Tests.Texts")
        .Ctor<>()
        .Field("First", &Texts::First)
        .Field("Second", &Texts::Second);
    // The registered type fixes the width of an enum: Small sits on one unsigned byte, Wide on
    // eight signed bytes.
    tw::Enum<Small>("Tests.Small").Value("A", Small::A).Value("B", Small::B);
    tw::Enum<Wide>("Tests.Wide").Value("Low", Wide::Low);
    // Mixes a field, a static, a property and a private field. MemberAttr belongs to the member
    // registered just before it, so here SBEnableAttribute marks BasePrivate; inserting a member
    // between the two lines would move the mark.
    tw::Class<OrderBase>("Tests.OrderBase")
        .Ctor<>()
        .Field("BaseField", &OrderBase::BaseField)
        .StaticField("BaseStatic", &OrderBase::BaseStatic)
        .Property<int16_t>(
            "BaseProp", [](const OrderBase& o) { return o.BasePropValue; },
            [](OrderBase& o, const int16_t& v) { o.BasePropValue = v; })
        .Field("BasePrivate", &OrderBase::BasePrivate, tw::kPrivate)
        .MemberAttr<SBEnableAttribute>();
    // A static local gives the constant an address that stays valid after this function returns,
    // which the pointer registered below needs.
    static const int32_t constant = OrderDerived::Constant;
    // Covers the member kinds that a serializer may treat differently, in one class. ReadOnly has
    // a getter and no setter and yields 11 for every object. The const_cast merely fits the
    // pointer type StaticField takes: the object behind it is const, so a write through it would
    // be undefined, and the entry is flagged constant and read-only.
    tw::Class<OrderDerived>("Tests.OrderDerived")
        .Base<OrderBase>()
        .Ctor<>()
        .Property<uint8_t>(
            "OwnProp", [](const OrderDerived& o) { return o.OwnPropValue; },
            [](OrderDerived& o, const uint8_t& v) { o.OwnPropValue = v; })
        .Property<int32_t>("ReadOnly", [](const OrderDerived&) { return 11; })
        .Field("OwnField", &OrderDerived::OwnField)
        .StaticField("OwnStatic", &OrderDerived::OwnStatic)
        .StaticField("Constant", const_cast<int32_t*>(&constant), tw::kConstant | tw::kReadOnly)
        .Field("Ignored", &OrderDerived::Ignored)
        .MemberAttr<SBIgnoreAttribute>()
        .Field("Hidden", &OrderDerived::Hidden, tw::kPrivate)
        .Property<uint16_t>(
            "PrivateProp", [](const OrderDerived& o) { return o.PrivatePropValue; },
            [](OrderDerived& o, const uint16_t& v) { o.PrivatePropValue = v; }, tw::kPrivate)
        .MemberAttr<SBEnableAttribute>()
        .Field("PrivateField", &OrderDerived::PrivateField, tw::kPrivate)
        .MemberAttr<SBEnableAttribute>()
        .Field("When", &OrderDerived::When);
    tw::Class<Leaf>("Tests.Leaf").Ctor<>().Field("Value", &Leaf::Value);
    // Registered without a constructor, unlike its neighbours; Containers holds its points by
    // value.
    tw::Class<Point>("Tests.Point").Field("X", &Point::X).Field("Y", &Point::Y);
    tw::Class<Containers>("Tests.Containers")
        .Ctor<>()
        .Field("Numbers", &Containers::Numbers)
        .Field("Maybe", &Containers::Maybe)
        .Field("Fixed", &Containers::Fixed)
        .Field("Words", &Containers::Words)
        .Field("Leaves", &Containers::Leaves)
        .Field("Map", &Containers::Map)
        .Field("Points", &Containers::Points);
    tw::Class<Animal>("Tests.Animal").Ctor<>().Field("Legs", &Animal::Legs);
    tw::Class<Dog>("Tests.Dog").Base<Animal>().Ctor<>().Field("Bark", &Dog::Bark);
    tw::Class<Stone>("Tests.Stone").Ctor<>().Field("Weight", &Stone::Weight);
    // Pet and Plain have the same pointer type. Pet alone is flagged polymorphic and carries
    // SBDynamicAttribute, so the two show the difference that marking makes.
    tw::Class<Kennel>("Tests.Kennel")
        .Ctor<>()
        .Field("Pet", &Kennel::Pet, tw::kPublic | tw::kPolymorphic)
        .MemberAttr<SBDynamicAttribute>()
        .Field("Plain", &Kennel::Plain);
    tw::Class<Node>("Tests.Node").Ctor<>().Field("Next", &Node::Next);
    tw::Class<Primitives>("Tests.Primitives")
        .Ctor<>()
        .Field("Flag", &Primitives::Flag)
        .Field("Letter", &Primitives::Letter)
        .Field("I8", &Primitives::I8)
        .Field("U8", &Primitives::U8)
        .Field("I16", &Primitives::I16)
        .Field("U16", &Primitives::U16)
        .Field("I32", &Primitives::I32)
        .Field("U32", &Primitives::U32)
        .Field("I64", &Primitives::I64)
        .Field("U64", &Primitives::U64)
        .Field("F32", &Primitives::F32)
        .Field("F64", &Primitives::F64)
        .Field("Money", &Primitives::Money)
        .Field("Text", &Primitives::Text)
        .Field("Tiny", &Primitives::Tiny)
        .Field("Big", &Primitives::Big)
        .Field("ById", &Primitives::ById);
    tw::Class<Saved>("Tests.Saved")
        .Ctor<>()
        .Field("Values", &Saved::Values)
        .Field("Name", &Saved::Name);
    tw::Class<Pen>("Tests.Pen").Ctor<>().Field("Pet", &Pen::Pet);
    // No fields are listed because Tree writes itself. The name given here is the text that ends
    // up in dynamic records, so renaming it changes the encoded bytes.
    tw::Class<Tree>("Tests.Tree").Base<SerializerBinary>().Ctor<>();
    tw::Class<Branch>("Tests.Branch").Base<Tree>().Ctor<>();
}

}  // namespace SerializationTests
