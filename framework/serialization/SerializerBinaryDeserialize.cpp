/*
 * Backs the Deserialize templates with two steps: MakeNamed turns a class name from the stream
 * into an empty object, and Fill runs an object's own Deserialize under a per-thread nesting
 * limit.
 */
#include "framework/serialization/SerializerBinaryDeserialize.h"

#include "framework/serialization/ReflectSerializerBinary.h"

namespace Skerrow {

namespace {
// Self-serialising objects nest through their own code; the count spans those calls.
thread_local int gDepth = 0;
}  // namespace

void SerializerBinaryDeserialize::Fill(SerializerBinary& rValue, BinaryReader& rReader) {
    // Tested before the increment: with gDepth at 63 a call still enters, at 64 it fails and
    // leaves the count unchanged.
    if (gDepth >= ReflectSerializerBinary::kMaxDepth)
        BinaryReader::Fail("nesting deeper than 64");
    ++gDepth;
    // Lowers the count on an exception too, so a failed read takes no depth from later ones.
    struct Leave {
        ~Leave() { --gDepth; }
    } leave;
    rValue.Deserialize(rReader);
}

std::shared_ptr<SerializerBinary> SerializerBinaryDeserialize::MakeNamed(
    BinaryReader& rReader, const tw::TypeInfo* rDeclared) {
    std::string name = rReader.ReadText();
    if (!rDeclared)
        BinaryReader::Fail("the declared class is not registered");
    const tw::TypeInfo* type = ReflectSerializerBinary::ResolveName(name, rDeclared);
    if (!type)
        BinaryReader::Fail("'" + name + "' is no registered class of the declared type");
    std::shared_ptr<tw::Reflected> made = type->NewShared();
    auto value = std::dynamic_pointer_cast<SerializerBinary>(made);
    if (!value)
        BinaryReader::Fail("'" + name + "' does not serialise itself");
    return value;
}

}  // namespace Skerrow
