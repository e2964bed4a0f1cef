/*
 * Declares the data shapes that the serializer tests run through the encoders. Most are plain
 * reflected structs whose members get their meaning from the registration function, while Tree and
 * Branch override Serialize and Deserialize and so control their own bytes. Saved and Pen derive
 * from an archive base but declare no overrides. Default values matter, since a freshly made
 * object is itself usable as test input.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/Decimal.h"
#include "engine/reflect/Dictionary.h"
#include "framework/serialization/ReflectSerializerBinaryArchive.h"
#include "framework/serialization/SerializerBinaryArchive.h"

// Classes the serializer tests write and read, registered under "Tests.".
namespace SerializationTests {

struct IntAndText : tw::Reflected {
    int32_t Number = 0;
    std::string Text;
};

struct Texts : tw::Reflected {
    std::string First;
    std::optional<std::string> Second;
};

// B = 200 does not fit a signed byte, so reading it with the wrong signedness would show.
enum class Small : uint8_t { A = 1, B = 200 };
enum class Wide : int64_t { Low = -5 };

// Across OrderBase and OrderDerived the defaults all differ, so a value in the output identifies
// the member it came from.
struct OrderBase : tw::Reflected {
    int32_t BaseField = 1;
    // Shared by the whole process: a test that changes it must put 9 back, or later tests see the
    // change.
    static inline int32_t BaseStatic = 9;
    int16_t BasePropValue = 2;
    int8_t BasePrivate = 8;  // enabled, but on a base: left out
};

struct OrderDerived : OrderBase {
    uint8_t OwnPropValue = 3;
    int32_t OwnField = 4;
    static inline int16_t OwnStatic = 5;
    static constexpr int32_t Constant = 77;
    int32_t Ignored = 66;
    int8_t Hidden = 55;
    uint16_t PrivatePropValue = 6;
    uint8_t PrivateField = 7;
    tw::DateTime When{123};
};

struct Leaf : tw::Reflected {
    int32_t Value = 0;
};

// Has no Reflected base, unlike the structs around it.
struct Point {
    int16_t X = 0;
    int16_t Y = 0;
};

struct Containers : tw::Reflected {
    std::vector<int32_t> Numbers;
    // Separates a missing list from an empty one, which Numbers cannot express.
    std::optional<std::vector<int32_t>> Maybe;
    tw::Array<int16_t> Fixed;
    std::vector<std::string> Words;
    std::vector<std::shared_ptr<Leaf>> Leaves;
    tw::Dictionary<std::string, int32_t> Map;
    std::vector<Point> Points;
};

struct Animal : tw::Reflected {
    int32_t Legs = 4;
};
struct Dog : Animal {
    int8_t Bark = 3;
};
struct Stone : tw::Reflected {
    int32_t Weight = 1;
};

// Either pointer may hold a Dog, or stay null.
struct Kennel : tw::Reflected {
    std::shared_ptr<Animal> Pet;  // dynamic
    std::shared_ptr<Animal> Plain;
};

// Links to its own kind, so chains of any depth can be built. A cycle of shared pointers would
// keep itself alive until a test breaks it.
struct Node : tw::Reflected {
    std::shared_ptr<Node> Next;
};

struct Primitives : tw::Reflected {
    bool Flag = false;
    char16_t Letter = 0;
    int8_t I8 = 0;
    uint8_t U8 = 0;
    int16_t I16 = 0;
    uint16_t U16 = 0;
    int32_t I32 = 0;
    uint32_t U32 = 0;
    int64_t I64 = 0;
    uint64_t U64 = 0;
    float F32 = 0;
    double F64 = 0;
    tw::Decimal Money;
    std::string Text;
    // Zero is no named value of Small, hence the explicit default.
    Small Tiny = Small::A;
    Wide Big = Wide::Low;
    tw::Dictionary<int32_t, std::shared_ptr<Leaf>> ById;
};

struct Saved : Skerrow::ReflectSerializerBinaryArchive<Saved> {
    std::vector<int32_t> Values;
    std::string Name;
};

struct Pen : Skerrow::ReflectSerializerBinaryArchive<Pen> {
    std::shared_ptr<Animal> Pet;  // not dynamic: only an Animal can be saved
};

// Writes and reads itself: a count, then that many children.
struct Tree : Skerrow::SerializerBinaryArchive<Tree> {
    int32_t Id = 0;
    // At most one child per tree, so nesting forms a chain. It may point to a Branch, which is why
    // it is written with its class name.
    std::shared_ptr<Tree> Child;
    void Serialize(Skerrow::BinaryWriter& w) const override;
    void Deserialize(Skerrow::BinaryReader& r) override;
};
// Adds one text behind the Tree data, enough to tell whether the derived class survived a round
// trip.
struct Branch : Tree {
    std::string Label;
    void Serialize(Skerrow::BinaryWriter& w) const override;
    void Deserialize(Skerrow::BinaryReader& r) override;
};

void RegisterTestTypes();

}  // namespace SerializationTests
