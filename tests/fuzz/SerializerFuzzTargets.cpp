/*
 * Feeds raw bytes to the binary serializer at three levels: single reader calls, reflected objects
 * and a self-serialising Tree. Malformed input surfaces as SerializerBinaryException, which each
 * target catches as a normal end. The two object targets go on to write what was read and read it
 * back, and a mismatch aborts through Require. Both call EnsureTypes first, so the test classes
 * are registered before anything is read.
 */
#include "tests/fuzz/SerializerFuzzTargets.h"

#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "framework/serialization/ReflectSerializerBinary.h"
#include "framework/serialization/SerializerBinaryDeserialize.h"
#include "framework/serialization/SerializerBinaryException.h"
#include "framework/serialization/SerializerBinarySerialize.h"
#include "tests/framework/serialization/SerializationTestTypes.h"
#include "tests/fuzz/FuzzRegistry.h"

namespace tw::fuzz {

namespace {

using Skerrow::BinaryReader;
using Skerrow::BinaryWriter;
using Skerrow::ReflectSerializerBinary;
using Skerrow::SerializerBinaryException;

void EnsureTypes() {
    // The static's initialiser runs on the first call alone, however many inputs follow.
    static const bool once = [] {
        SerializationTests::RegisterTestTypes();
        return true;
    }();
    (void)once;
}

// A failed oracle is a finding: stop loudly so the driver and libFuzzer both see it.
void Require(bool ok) {
    if (!ok)
        std::abort();
}

// The remainder maps any byte to a class: with seven entries, 9 gives index 2, Kennel. Reordering
// or adding entries changes which class an existing corpus file exercises.
const tw::TypeInfo* PickClass(uint8_t b) {
    const tw::TypeInfo* classes[] = {
        tw::TypeOf<SerializationTests::Containers>(),
        tw::TypeOf<SerializationTests::Primitives>(),
        tw::TypeOf<SerializationTests::Kennel>(),
        tw::TypeOf<SerializationTests::Node>(),
        tw::TypeOf<SerializationTests::OrderDerived>(),
        tw::TypeOf<SerializationTests::Texts>(),
        tw::TypeOf<SerializationTests::Saved>(),
    };
    return classes[b % (sizeof classes / sizeof classes[0])];
}

std::vector<uint8_t> Write(const tw::Reflected* o) {
    BinaryWriter w;
    ReflectSerializerBinary::Serialize(o, w);
    return w.Take();
}

}  // namespace

int FuzzBinaryReader(const uint8_t* data, size_t size) {
    BinaryReader r(std::span<const uint8_t>(data, size));
    try {
        // Each round uses up at least the selector byte, so the loop ends. A selector of 10 gives
        // 10 % 8 = 2, a raw text read; a read error leaves through the catch.
        while (r.Remaining() > 0) {
            switch (r.ReadUInt8() % 8) {
                case 0:
                    (void)r.ReadChar();
                    break;
                case 1:
                    (void)r.Read7BitEncodedInt();
                    break;
                case 2:
                    (void)r.ReadRawText();
                    break;
                case 3:
                    (void)r.ReadText();
                    break;
                case 4:
                    (void)r.ReadDecimal();
                    break;
                case 5:
                    (void)r.ReadDouble();
                    break;
                case 6:
                    (void)r.ReadInt16();
                    break;
                default:
                    (void)r.ReadBool();
                    break;
            }
        }
    } catch (const SerializerBinaryException&) {
    }
    return 0;
}

int FuzzDeserialize(const uint8_t* data, size_t size) {
    EnsureTypes();
    // Without a first byte there is no class to pick, and size - 1 below would wrap.
    if (size == 0)
        return 0;
    const tw::TypeInfo* type = PickClass(data[0]);
    BinaryReader r(std::span<const uint8_t>(data + 1, size - 1));
    std::shared_ptr<tw::Reflected> read;
    try {
        read = ReflectSerializerBinary::Deserialize(nullptr, type, r);
    } catch (const SerializerBinaryException&) {
        return 0;
    }
    if (!read)
        return 0;
    // What was read writes, reads back and writes the same bytes again.
    std::vector<uint8_t> once;
    try {
        once = Write(read.get());
    } catch (const SerializerBinaryException&) {
        return 0;  // a cycle or a class the writer refuses
    }
    // Reading back stands outside any try: the writer's own bytes must be readable, so an
    // exception here escapes as a finding.
    BinaryReader again(once);
    std::shared_ptr<tw::Reflected> back =
        ReflectSerializerBinary::Deserialize(nullptr, type, again);
    Require(back && again.Remaining() == 0);
    // Comparing bytes instead of objects needs no equality operator on the reflected classes.
    Require(Write(back.get()) == once);
    return 0;
}

int FuzzDeserializeDynamic(const uint8_t* data, size_t size) {
    EnsureTypes();
    BinaryReader r(std::span<const uint8_t>(data, size));
    std::shared_ptr<SerializationTests::Tree> tree;
    try {
        tree = Skerrow::SerializerBinaryDeserialize::DeserializeDynamic(
            r, std::shared_ptr<SerializationTests::Tree>());
    } catch (const SerializerBinaryException&) {
        return 0;
    }
    BinaryWriter w;
    Skerrow::SerializerBinarySerialize::SerializeDynamic(w, tree);
    BinaryReader again(w.Bytes());
    auto back = Skerrow::SerializerBinaryDeserialize::DeserializeDynamic(
        again, std::shared_ptr<SerializationTests::Tree>());
    // Looser than the reflection check: it compares null against non-null and requires all bytes
    // to be used, but does not compare the trees' contents.
    Require((back != nullptr) == (tree != nullptr) && again.Remaining() == 0);
    return 0;
}

// The replay test looks for seeds under these names, so renaming a target means renaming its
// corpus folder too.
void RegisterSerializerFuzzTargets() {
    FuzzRegistry::Add("binary-reader", &FuzzBinaryReader);
    FuzzRegistry::Add("reflect-deserialize", &FuzzDeserialize);
    FuzzRegistry::Add("deserialize-dynamic", &FuzzDeserializeDynamic);
}

}  // namespace tw::fuzz
