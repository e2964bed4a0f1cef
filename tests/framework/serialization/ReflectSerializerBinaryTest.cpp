/*
 * Pins the binary format byte by byte and checks that the reader rejects damaged input with an
 * exception. Most tests build an object or raw bytes, run them through the serializer in memory
 * and compare hex dumps or the values read back. Objects and containers start with a flag byte
 * where 00 means present and 01 means missing, while for texts 00 means empty and 01 means that a
 * length and bytes follow. Numbers are little-endian. Saved archives depend on these bytes, so a
 * changed expectation here means a changed format.
 */
#include "framework/serialization/ReflectSerializerBinary.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "BytesSupport.h"
#include "SerializationTestTypes.h"
#include "framework/serialization/SerializerBinaryException.h"
#include "framework/serialization/SerializerBinaryUtility.h"

namespace SerializationTests {
namespace {

using Skerrow::BinaryReader;
using Skerrow::BinaryWriter;
using Skerrow::ReflectSerializerBinary;
using Skerrow::SerializerBinaryException;

class ReflectSerializerBinaryTest : public ::testing::Test {
  protected:
    // Runs before each test in the same process, so registering the types has to work when
    // repeated.
    void SetUp() override { RegisterTestTypes(); }

    static std::vector<uint8_t> Write(const tw::Reflected& o) {
        BinaryWriter w;
        ReflectSerializerBinary::Serialize(&o, w);
        return w.Take();
    }
    // Writes a bare value without an enclosing object, so the expected bytes hold only the value's
    // own encoding.
    template <class T>
    static std::vector<uint8_t> WriteAs(const T& v) {
        BinaryWriter w;
        ReflectSerializerBinary::SerializeAs(v, w);
        return w.Take();
    }
    // Passes no target, so the serializer creates the object itself. The check for leftover bytes
    // catches a reader that consumes less than the writer produced, and the cast gives null if the
    // class is wrong.
    template <class T>
    static std::shared_ptr<T> Read(const std::vector<uint8_t>& bytes) {
        BinaryReader r(bytes);
        auto o = ReflectSerializerBinary::Deserialize(nullptr, tw::TypeOf<T>(), r);
        EXPECT_EQ(r.Remaining(), 0u);
        return std::dynamic_pointer_cast<T>(o);
    }
};

TEST_F(ReflectSerializerBinaryTest, AnIntThenATextWriteFlagIntegerFlagLengthAndBytes) {
    IntAndText o;
    o.Number = 5;
    o.Text = "ab";
    // 00 is the object being present, 05 00 00 00 the number, 01 a text that is not empty, 02 its
    // length and 61 62 the letters "ab".
    EXPECT_EQ(Hex(Write(o)), "00 05 00 00 00 01 02 61 62");
    auto back = Read<IntAndText>(Write(o));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Number, 5);
    EXPECT_EQ(back->Text, "ab");
}

// A null object at the top level writes not even a flag, whereas a null member or list element
// writes 01.
TEST_F(ReflectSerializerBinaryTest, AMissingObjectWritesNothing) {
    BinaryWriter w;
    ReflectSerializerBinary::Serialize(static_cast<const tw::Reflected*>(nullptr), w);
    EXPECT_EQ(w.Size(), 0u);
}

TEST_F(ReflectSerializerBinaryTest, TextsCountBytesIn7BitGroups) {
    // The length is stored seven bits at a time, lowest group first, with the high bit set while
    // more groups follow. For 200 = 1 * 128 + 72 this gives 72 + 128 = C8, then 01. 127 still fits
    // one byte, and 128 is the first length that needs two.
    struct Case {
        const char* name;
        std::string text;
        std::string head;  // the expected first bytes
        size_t size;
    } cases[] = {
        {"empty", "", "00", 1},
        {"ab", "ab", "01 02 61 62", 4},
        {"127", std::string(127, 'x'), "01 7F 78", 2 + 127},
        {"128", std::string(128, 'x'), "01 80 01 78", 3 + 128},
        {"200", std::string(200, 'x'), "01 C8 01 78", 3 + 200},
        {"cjk", "\xE4\xB8\xAD", "01 03 E4 B8 AD", 5},
    };
    for (const Case& c : cases) {
        BinaryWriter w;
        w.WriteText(c.text);
        std::vector<uint8_t> bytes = w.Take();
        EXPECT_EQ(bytes.size(), c.size) << c.name;
        // Only the start is compared, as the long texts just repeat one letter; the size check
        // covers the rest.
        EXPECT_EQ(Hex(bytes).substr(0, c.head.size()), c.head) << c.name;
        BinaryReader r(bytes);
        EXPECT_EQ(r.ReadText(), c.text) << c.name;
    }
}

TEST_F(ReflectSerializerBinaryTest, MissingAndEmptyTextsBothWriteZeroAndReadEmpty) {
    Texts o;
    o.First = "";
    o.Second = std::nullopt;
    // The first 00 is the object's flag and the other two are the texts. The missing text
    // therefore cannot be told from the empty one, and it reads back as a present, empty string.
    EXPECT_EQ(Hex(Write(o)), "00 00 00");
    auto back = Read<Texts>(Write(o));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->First, "");
    ASSERT_TRUE(back->Second.has_value());
    EXPECT_EQ(*back->Second, "");
}

TEST_F(ReflectSerializerBinaryTest, PrimitivesAtTheirLimits) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string hex;
    };
    // A NaN with extra bits set shows whether the float's bits are copied as they are or replaced
    // by some standard NaN.
    float nanPayload = std::bit_cast<float>(0x7FC00123u);
    double negZero = -0.0;
    // Chars are written as UTF-8 without a length, so they take one to three bytes. Enums use the
    // width of their underlying type: Small::B is the single byte C8, and Wide::Low is -5 in eight
    // bytes. A date-time writes nothing at all.
    Case cases[] = {
        {"bool", WriteAs(true), "01"},
        {"char ascii", WriteAs(u'A'), "41"},
        {"char e-acute", WriteAs(u'\u00E9'), "C3 A9"},
        {"char cjk", WriteAs(u'\u4E2D'), "E4 B8 AD"},
        {"char max", WriteAs(u'\uFFFF'), "EF BF BF"},
        {"sbyte min", WriteAs(std::numeric_limits<int8_t>::min()), "80"},
        {"byte max", WriteAs(std::numeric_limits<uint8_t>::max()), "FF"},
        {"short min", WriteAs(std::numeric_limits<int16_t>::min()), "00 80"},
        {"ushort max", WriteAs(std::numeric_limits<uint16_t>::max()), "FF FF"},
        {"int min", WriteAs(std::numeric_limits<int32_t>::min()), "00 00 00 80"},
        {"uint max", WriteAs(std::numeric_limits<uint32_t>::max()), "FF FF FF FF"},
        {"long min", WriteAs(std::numeric_limits<int64_t>::min()), "00 00 00 00 00 00 00 80"},
        {"ulong max", WriteAs(std::numeric_limits<uint64_t>::max()), "FF FF FF FF FF FF FF FF"},
        {"float -0", WriteAs(-0.0f), "00 00 00 80"},
        {"float nan payload", WriteAs(nanPayload), "23 01 C0 7F"},
        {"double -0", WriteAs(negZero), "00 00 00 00 00 00 00 80"},
        {"decimal words", WriteAs(tw::Decimal{1, 2, 3, 0x80020000u}),
         "01 00 00 00 02 00 00 00 03 00 00 00 00 00 02 80"},
        {"1-byte enum", WriteAs(Small::B), "C8"},
        {"8-byte enum", WriteAs(Wide::Low), "FB FF FF FF FF FF FF FF"},
        {"date-time", WriteAs(tw::DateTime(42)), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(c.bytes), c.hex) << c.name;
}

TEST_F(ReflectSerializerBinaryTest, PrimitivesReadBackBitForBit) {
    Primitives o;
    o.Flag = true;
    o.Letter = u'\u00E9';
    o.I8 = -128;
    o.U8 = 255;
    o.I16 = -32768;
    o.U16 = 65535;
    o.I32 = std::numeric_limits<int32_t>::min();
    o.U32 = 0xFFFFFFFFu;
    o.I64 = std::numeric_limits<int64_t>::min();
    o.U64 = ~0ull;
    o.F32 = std::bit_cast<float>(0x7FC00123u);
    o.F64 = -0.0;
    o.Money = {7, 8, 9, 0x00050000u};
    o.Text = "h\xC3\xA9";
    o.Tiny = Small::B;
    o.Big = Wide::Low;
    o.ById.Add(3, std::make_shared<Leaf>());
    // The second entry has a null value, so the dictionary must keep the key and not drop the
    // pair.
    o.ById.Add(1, nullptr);
    auto back = Read<Primitives>(Write(o));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Flag);
    EXPECT_EQ(back->Letter, u'\u00E9');
    EXPECT_EQ(back->I8, -128);
    EXPECT_EQ(back->U8, 255);
    EXPECT_EQ(back->I16, -32768);
    EXPECT_EQ(back->U16, 65535);
    EXPECT_EQ(back->I32, o.I32);
    EXPECT_EQ(back->U32, o.U32);
    EXPECT_EQ(back->I64, o.I64);
    EXPECT_EQ(back->U64, o.U64);
    // Compared as bits, because a NaN is not equal even to itself. The sign of the next value is
    // tested separately for a similar reason: -0.0 == 0.0 holds, so an equality check would miss a
    // lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(back->F32), 0x7FC00123u);
    EXPECT_TRUE(std::signbit(back->F64));
    EXPECT_EQ(back->Money, o.Money);
    EXPECT_EQ(back->Text, o.Text);
    EXPECT_EQ(back->Tiny, Small::B);
    EXPECT_EQ(back->Big, Wide::Low);
    ASSERT_EQ(back->ById.size(), 2u);
    // Find gives a pointer to the stored value, so the dereference yields the shared pointer: set
    // for key 3, null for key 1.
    EXPECT_TRUE(*back->ById.Find(3));
    EXPECT_FALSE(*back->ById.Find(1));
}

TEST_F(ReflectSerializerBinaryTest, AnyNonZeroBoolByteReadsTrue) {
    // The writer stores true as 01, but the reader must take each of these other non-zero values
    // as true as well.
    for (uint8_t b : {1, 2, 0x80, 0xFF}) {
        std::vector<uint8_t> bytes{b};
        BinaryReader r(bytes);
        EXPECT_TRUE(ReflectSerializerBinary::DeserializeAs<bool>(r)) << int(b);
    }
}

TEST_F(ReflectSerializerBinaryTest, MembersComePropertiesFirstOwnBeforeBaseThenEnabledOwnPrivates) {
    OrderDerived o;
    // flag | OwnProp | BaseProp | OwnField | OwnStatic | BaseField | PrivateProp | PrivateField;
    // the date-time writes nothing.
    EXPECT_EQ(Hex(Write(o)), "00 03 02 00 04 00 00 00 05 00 01 00 00 00 06 00 07");

    // When appears in this list although it adds no bytes above, so the member order has to be
    // checked by name as well as by the dump.
    std::vector<std::string> names;
    for (const tw::MemberInfo* m :
         Skerrow::SerializerBinaryUtility::SearchSerializeMember(tw::TypeOf<OrderDerived>(), true))
        names.push_back(m->Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"OwnProp", "BaseProp", "OwnField", "OwnStatic", "When",
                                        "BaseField", "PrivateProp", "PrivateField"}));
    // Passing false leaves out the inherited BaseProp and BaseField, while the order of the
    // class's own members stays the same.
    names.clear();
    for (const tw::MemberInfo* m :
         Skerrow::SerializerBinaryUtility::SearchSerializeMember(tw::TypeOf<OrderDerived>(), false))
        names.push_back(m->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"OwnProp", "OwnField", "OwnStatic", "When",
                                               "PrivateProp", "PrivateField"}));
}

TEST_F(ReflectSerializerBinaryTest, StaticsAndPropertiesReadBackAndDateTimeReadsAsDefault) {
    // The same layout as in the test above with a different value for each member, so a swapped
    // pair would show: 13 is OwnProp, 22 00 BaseProp, 14 00 00 00 OwnField, and so on.
    std::vector<uint8_t> bytes = FromHex("00 13 22 00 14 00 00 00 15 00 11 00 00 00 16 00 17");
    // Set beforehand so that the later 0x15 can only come from the read.
    OrderDerived::OwnStatic = 5;
    auto back = Read<OrderDerived>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->OwnPropValue, 0x13);
    EXPECT_EQ(back->BasePropValue, 0x22);
    EXPECT_EQ(back->OwnField, 0x14);
    EXPECT_EQ(OrderDerived::OwnStatic, 0x15);
    EXPECT_EQ(back->BaseField, 0x11);
    EXPECT_EQ(back->PrivatePropValue, 0x16);
    EXPECT_EQ(back->PrivateField, 0x17);
    EXPECT_EQ(back->When.Ticks(), 0);
    // These two members are not part of the data, so they keep their initial values.
    EXPECT_EQ(back->Ignored, 66);
    EXPECT_EQ(back->BasePrivate, 8);
    // The static outlives this test, and the member order test expects 05 for it, so the value is
    // put back.
    OrderDerived::OwnStatic = 5;
}

TEST_F(ReflectSerializerBinaryTest, ContainersAsBytes) {
    Containers o;
    o.Numbers = {1, 2};
    o.Maybe = std::nullopt;
    o.Fixed = tw::Array<int16_t>{7};
    o.Words = {"a", ""};
    // The null leaf takes a single 01 in the list, while the present one takes 00 and its
    // four-byte value.
    o.Leaves = {std::make_shared<Leaf>(), nullptr};
    o.Leaves[0]->Value = 9;
    // Keys are added in the order b, a so that a container which sorts its keys would give
    // different bytes.
    o.Map.Add("b", 1);
    o.Map.Add("a", 2);
    o.Points = {Point{1, 2}};
    // Each present container is a 00 flag, a four-byte count and then its elements. For Numbers
    // that is 00, 02 00 00 00, 01 00 00 00, 02 00 00 00.
    std::string expected =
        "00 "                                                        // the object
        "00 02 00 00 00 01 00 00 00 02 00 00 00 "                    // Numbers
        "01 "                                                        // Maybe: missing
        "00 01 00 00 00 07 00 "                                      // Fixed
        "00 02 00 00 00 01 01 61 00 "                                // Words
        "00 02 00 00 00 00 09 00 00 00 01 "                          // Leaves
        "00 02 00 00 00 01 01 62 01 00 00 00 01 01 61 02 00 00 00 "  // Map, as inserted
        "00 01 00 00 00 00 01 00 02 00";                             // Points: records with flag 0
    EXPECT_EQ(Hex(Write(o)), expected);

    auto back = Read<Containers>(Write(o));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Numbers, o.Numbers);
    EXPECT_FALSE(back->Maybe.has_value());
    EXPECT_EQ(back->Fixed, o.Fixed);
    EXPECT_EQ(back->Words, o.Words);
    ASSERT_EQ(back->Leaves.size(), 2u);
    EXPECT_EQ(back->Leaves[0]->Value, 9);
    EXPECT_FALSE(back->Leaves[1]);
    EXPECT_EQ(back->Map, o.Map);
    ASSERT_EQ(back->Points.size(), 1u);
    EXPECT_EQ(back->Points[0].Y, 2);
    EXPECT_EQ(Write(*back), Write(o));  // a read and a save give the same bytes
}

// Lists of fixed-width numbers are copied in bulk; the bytes must be those of one
// element after another.
TEST_F(ReflectSerializerBinaryTest, BulkListsGiveTheBytesOfElementByElementWrites) {
    // The four bytes of 0x01020304 all differ, so a wrong byte order would show: the first element
    // must be 04 03 02 01.
    std::vector<int32_t> ints{0x01020304, -2, std::numeric_limits<int32_t>::max()};
    std::vector<double> doubles{-0.0, 1.5};
    std::vector<Small> enums{Small::A, Small::B};
    BinaryWriter w;
    w.WriteBool(false);
    w.WriteInt32(3);
    for (int32_t v : ints)
        w.WriteInt32(v);
    EXPECT_EQ(Hex(WriteAs(ints)), Hex(w.Bytes()));
    // Empties the writer for the second list; otherwise the ints would still stand in front of the
    // doubles.
    w.Clear();
    w.WriteBool(false);
    w.WriteInt32(2);
    for (double v : doubles)
        w.WriteDouble(v);
    EXPECT_EQ(Hex(WriteAs(doubles)), Hex(w.Bytes()));
    // One byte for each enum value after the flag and the count of 2, so the bulk copy must use
    // the enum's own width.
    EXPECT_EQ(Hex(WriteAs(enums)), "00 02 00 00 00 01 C8");
    // The writer still holds the doubles written by hand, so this also checks that the bulk read
    // accepts bytes written one element at a time.
    BinaryReader r(w.Bytes());
    std::vector<double> back = ReflectSerializerBinary::DeserializeAs<std::vector<double>>(r);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(std::signbit(back[0]));
    EXPECT_EQ(back[1], 1.5);
}

TEST_F(ReflectSerializerBinaryTest, AnEmptyListIsACountOfZeroAndAMissingOneAFlag) {
    // Unlike texts, lists keep the difference between missing and empty: 01 alone against 00
    // followed by a count of zero.
    std::optional<std::vector<int32_t>> none;
    std::optional<std::vector<int32_t>> empty = std::vector<int32_t>{};
    EXPECT_EQ(Hex(WriteAs(none)), "01");
    EXPECT_EQ(Hex(WriteAs(empty)), "00 00 00 00 00");
}

TEST_F(ReflectSerializerBinaryTest, TopLevelReadsFillTheGivenValueInPlace) {
    auto given = std::make_shared<IntAndText>();
    // The input holds a 00 for the text, so the old content must be replaced by an empty string,
    // not left in place.
    given->Text = "kept?";
    std::vector<uint8_t> bytes = FromHex("00 07 00 00 00 00");
    BinaryReader r(bytes);
    auto out = ReflectSerializerBinary::Deserialize(given, tw::TypeOf<IntAndText>(), r);
    EXPECT_EQ(out, given);
    EXPECT_EQ(given->Number, 7);
    EXPECT_EQ(given->Text, "");

    // A list passed in directly is added to, not cleared: {5} plus the one element 6 in the input
    // gives {5, 6}. Callers who want only the read values must pass an empty list.
    std::vector<int32_t> list{5};
    std::vector<uint8_t> listBytes = FromHex("00 01 00 00 00 06 00 00 00");
    BinaryReader lr(listBytes);
    ReflectSerializerBinary::Deserialize(&list, *tw::BinaryTypeOf<std::vector<int32_t>>(), lr);
    EXPECT_EQ(list, (std::vector<int32_t>{5, 6}));
}

TEST_F(ReflectSerializerBinaryTest, ARepeatedDictionaryKeyFailsTheRead) {
    // Two entries with the same key: 01 01 61 is "a" with the value 1, then "a" again with the
    // value 2. The read fails instead of letting one value win.
    std::vector<uint8_t> bytes =
        FromHex("00 02 00 00 00 01 01 61 01 00 00 00 01 01 61 02 00 00 00");
    BinaryReader r(bytes);
    tw::Dictionary<std::string, int32_t> map;
    EXPECT_THROW(ReflectSerializerBinary::Deserialize(
                     &map, *tw::BinaryTypeOf<tw::Dictionary<std::string, int32_t>>(), r),
                 SerializerBinaryException);
}

// A dynamic member writes a class name in front of its object flag, so the reader can create a
// derived class. The expected bytes are written by hand with the writer's basic calls.
TEST_F(ReflectSerializerBinaryTest, ADynamicMemberNamesItsRunTimeClassOrTheDeclaredOne) {
    Kennel k;
    auto dog = std::make_shared<Dog>();
    dog->Legs = 3;
    dog->Bark = 2;
    k.Pet = dog;
    BinaryWriter w;
    w.WriteBool(false);
    w.WriteRawText("Tests.Dog, Tidewend");
    w.WriteBool(false);
    w.WriteInt8(2);     // Dog's own field first
    w.WriteInt32(3);    // then Animal's
    w.WriteBool(true);  // Plain: missing
    EXPECT_EQ(Hex(Write(k)), Hex(w.Bytes()));
    auto back = Read<Kennel>(Write(k));
    ASSERT_TRUE(back);
    // The member is declared as an Animal, so this cast shows that a real Dog was created and not
    // just its base part.
    auto backDog = std::dynamic_pointer_cast<Dog>(back->Pet);
    ASSERT_TRUE(backDog);
    EXPECT_EQ(backDog->Bark, 2);
    EXPECT_EQ(backDog->Legs, 3);

    // With no object there is no run-time class, so the declared class is named, followed by 01
    // for the missing pet. The second 01 is the missing Plain.
    Kennel empty;
    BinaryWriter e;
    e.WriteBool(false);
    e.WriteRawText("Tests.Animal, Tidewend");
    e.WriteBool(true);
    e.WriteBool(true);
    EXPECT_EQ(Hex(Write(empty)), Hex(e.Bytes()));
    auto none = Read<Kennel>(Write(empty));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Pet);
}

TEST_F(ReflectSerializerBinaryTest,
       DynamicNamesResolveWithOrWithoutTheSuffixAmongAssignableClasses) {
    struct Case {
        const char* name;
        bool resolves;
    } cases[] = {
        {"Tests.Dog, Tidewend", true},
        {"Tests.Dog", true},
        {"Tests.Animal", true},
        {"Tests.Stone, Tidewend", false},  // not an Animal
        {"Tests.Cat", false},
        {"Tests.Dog, Elsewhere", false},
        {"", false},
    };
    for (const Case& c : cases) {
        BinaryWriter w;
        w.WriteBool(false);
        w.WriteRawText(c.name);
        w.WriteBool(false);
        // A Dog has one byte of its own before the Animal's four. It is also written for the Dog
        // name with the wrong suffix, so that case can fail only because of its name.
        if (std::string(c.name).find("Dog") != std::string::npos)
            w.WriteInt8(1);
        w.WriteInt32(4);
        w.WriteBool(true);
        std::vector<uint8_t> bytes = w.Take();
        BinaryReader r(bytes);
        if (c.resolves) {
            EXPECT_TRUE(ReflectSerializerBinary::Deserialize(nullptr, tw::TypeOf<Kennel>(), r))
                << c.name;
        } else {
            EXPECT_THROW(ReflectSerializerBinary::Deserialize(nullptr, tw::TypeOf<Kennel>(), r),
                         SerializerBinaryException)
                << c.name;
        }
    }
}

TEST_F(ReflectSerializerBinaryTest, TheWriterRefusesAMistypedPlainMemberNamingIt) {
    Kennel k;
    // A plain member stores no class name, so a reader could not tell that a Dog was written. The
    // writer refuses it and names the member in the error.
    k.Plain = std::make_shared<Dog>();
    BinaryWriter w;
    try {
        ReflectSerializerBinary::Serialize(&k, w);
        FAIL() << "no error";
    } catch (const SerializerBinaryException& e) {
        EXPECT_NE(std::string(e.what()).find("Tests.Kennel.Plain"), std::string::npos) << e.what();
    }
}

TEST_F(ReflectSerializerBinaryTest, TheWriterRefusesCharsAndTextsNoReaderCouldRead) {
    BinaryWriter w;
    // U+D800 is half of a surrogate pair and has no UTF-8 form. In the text, C3 must be followed
    // by a byte from 80 to BF, and 28 is not one.
    EXPECT_THROW(ReflectSerializerBinary::SerializeAs(u'\xD800', w), SerializerBinaryException);
    EXPECT_THROW(ReflectSerializerBinary::SerializeAs(std::string("\xC3\x28"), w),
                 SerializerBinaryException);
}

// Bytes that must fail the read with an error, never a crash or a huge allocation.
TEST_F(ReflectSerializerBinaryTest, BadBytesRaiseAReadError) {
    // The first two bytes are the object and the Numbers flag, then comes the count. In the fourth
    // case 00 01 00 00 is 256, with only four bytes left. The last count is 2147483647, which must
    // be refused before memory is reserved for it.
    struct Case {
        const char* name;
        std::string hex;
    } containers[] = {
        {"empty input", ""},
        {"cut in the count", "00 00 02"},
        {"negative count", "00 00 FF FF FF FF"},
        {"count past the end", "00 00 00 01 00 00 01 00 00 00"},
        {"huge count", "00 00 FF FF FF 7F"},
    };
    for (const Case& c : containers) {
        std::vector<uint8_t> bytes = FromHex(c.hex);
        BinaryReader r(bytes);
        EXPECT_THROW(ReflectSerializerBinary::Deserialize(nullptr, tw::TypeOf<Containers>(), r),
                     SerializerBinaryException)
            << c.name;
    }
    // Each row starts with a valid object flag, the number 5 and the text flag 01, so the fault
    // lies in the length or the text. FF FF FF FF 0F fills all 32 bits and gives -1, while a fifth
    // byte of 7F has bits that do not fit. C0 80 spends two bytes on a zero that needs one.
    Case texts[] = {
        {"length over 5 bytes", "00 05 00 00 00 01 FF FF FF FF FF 01"},
        {"length with high bits in the fifth byte", "00 05 00 00 00 01 FF FF FF FF 7F"},
        {"negative length", "00 05 00 00 00 01 FF FF FF FF 0F"},
        {"length past the end", "00 05 00 00 00 01 05 61 62"},
        {"invalid UTF-8", "00 05 00 00 00 01 02 C3 28"},
        {"overlong UTF-8", "00 05 00 00 00 01 02 C0 80"},
        {"surrogate in UTF-8", "00 05 00 00 00 01 03 ED A0 80"},
        {"above U+10FFFF", "00 05 00 00 00 01 04 F4 90 80 80"},
    };
    for (const Case& c : texts) {
        std::vector<uint8_t> bytes = FromHex(c.hex);
        BinaryReader r(bytes);
        EXPECT_THROW(ReflectSerializerBinary::Deserialize(nullptr, tw::TypeOf<IntAndText>(), r),
                     SerializerBinaryException)
            << c.name;
    }
    // A char holds one 16-bit unit, so a valid four-byte sequence is refused too, since it stands
    // for a code point above U+FFFF. The last row ends before the third byte that E4 announces.
    Case chars[] = {{"four-byte char", "F0 9F 98 80"},
                    {"surrogate char", "ED A0 80"},
                    {"continuation first", "80"},
                    {"cut char", "E4 B8"}};
    for (const Case& c : chars) {
        std::vector<uint8_t> bytes = FromHex(c.hex);
        BinaryReader r(bytes);
        EXPECT_THROW(ReflectSerializerBinary::DeserializeAs<char16_t>(r), SerializerBinaryException)
            << c.name;
    }
}

TEST_F(ReflectSerializerBinaryTest, CountsOfZeroSizeKindsAreCapped) {
    using List = std::vector<tw::DateTime>;
    // A date-time takes no bytes, so the count cannot be checked against the remaining input.
    // Without a fixed limit, a five-byte input could ask for billions of elements.
    BinaryWriter ok;
    ok.WriteBool(false);
    ok.WriteInt32(3);
    BinaryReader r(ok.Bytes());
    // The input ends right after the count, and still three elements must be created.
    EXPECT_EQ(ReflectSerializerBinary::DeserializeAs<List>(r).size(), 3u);
    BinaryWriter bad;
    bad.WriteBool(false);
    // One above the limit is the smallest count that has to fail.
    bad.WriteInt32(ReflectSerializerBinary::kMaxZeroSizeCount + 1);
    BinaryReader br(bad.Bytes());
    EXPECT_THROW(ReflectSerializerBinary::DeserializeAs<List>(br), SerializerBinaryException);
}

TEST_F(ReflectSerializerBinaryTest, NestingDeeperThan64FailsBothWays) {
    // Each 00 is a present node, and its Next follows at once, so the number of zeros is the
    // nesting depth. The final 01 ends the chain.
    auto nested = [](int levels) {
        BinaryWriter w;
        for (int i = 0; i < levels; ++i)
            w.WriteBool(false);
        w.WriteBool(true);  // the innermost Next is missing
        return w.Take();
    };
    // 64 levels is the deepest input that still reads, and one more must throw.
    std::vector<uint8_t> fine = nested(64);
    BinaryReader r(fine);
    EXPECT_TRUE(ReflectSerializerBinary::Deserialize(nullptr, tw::TypeOf<Node>(), r));
    std::vector<uint8_t> deep = nested(65);
    BinaryReader dr(deep);
    EXPECT_THROW(ReflectSerializerBinary::Deserialize(nullptr, tw::TypeOf<Node>(), dr),
                 SerializerBinaryException);

    // A cycle would never end; the writer stops at the same depth.
    auto loop = std::make_shared<Node>();
    // The node now owns itself, so its reference count cannot reach zero while the link exists.
    loop->Next = loop;
    BinaryWriter w;
    EXPECT_THROW(ReflectSerializerBinary::Serialize(loop.get(), w), SerializerBinaryException);
    // Breaks the cycle so that the node is freed when the test ends. EXPECT_THROW does not leave
    // the test on failure, so this line is reached either way.
    loop->Next.reset();
}

}  // namespace
}  // namespace SerializationTests
