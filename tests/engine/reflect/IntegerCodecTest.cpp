/*
 * Sends JSON number texts through parsing, Check and Read for the integer widths, and tests
 * separately how a dynamic floating value becomes an integer. Results are compared as decimal
 * text, because no single integer type could hold both the lowest int64 and the highest uint64.
 * The two paths differ in what they do with a value that does not fit: the codec refuses it, while
 * Value::AsInt clamps it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/reflect/Codec.h"

namespace tw::testing {
namespace {

// The value a field of type T takes from a JSON number text, or nothing when the check
// refuses it.
template <class T>
std::optional<std::string> ReadAs(const char* text) {
    JsonValue j;
    std::string error;
    if (!JsonValue::Parse(text, j, &error)) {
        // A text that does not parse is a mistake in the table. It is reported here because an
        // empty result alone would satisfy the rows that expect a refusal.
        ADD_FAILURE() << text << ": " << error;
        return std::nullopt;
    }
    JsonReadContext c;
    if (!Codec<T>::Check(j, c)) {
        // The refusal must be about the range; one for another reason, such as the wrong kind of
        // value, fails the test.
        EXPECT_NE(std::string::npos, c.error.find("out of range")) << text << ": " << c.error;
        return std::nullopt;
    }
    T v{};
    // Read runs only after Check has accepted the value, the order the codec is used in here.
    Codec<T>::Read(v, j, c);
    // Signed and unsigned values are widened separately: 18446744073709551615 taken through
    // int64_t would print as -1.
    if constexpr (std::is_signed_v<T>) {
        return std::to_string(static_cast<int64_t>(v));
    } else {
        return std::to_string(static_cast<uint64_t>(v));
    }
}

struct Case {
    const char* name;
    // Points to one instantiation of ReadAs, which lets a single table mix all the widths.
    std::optional<std::string> (*read)(const char*);
    const char* text;
    const char* value;  // null: out of range
};

// Tries the edges of each width and the first values beyond them, written both as integers and as
// floating numbers. The way a number is written does not matter as long as it is whole: "1.27e2"
// is 127 and fits an int8, and "-0.0" is accepted as 0 even for an unsigned type.
TEST(IntegerCodecTest, EveryWidthTakesExactlyItsRange) {
    // The 64-bit float rows follow from the spacing of doubles. Just below 2^63 they are 1024
    // apart, so the largest that fits int64 is 9223372036854774784, and "9.223372036854775807e18"
    // rounds up to 2^63 and is refused although its text equals the maximum. Below -2^63, and just
    // below 2^64, the step is 2048. 1e19 lies between 2^63 and 2^64, so uint64 takes it and int64
    // does not. The last row guards against truncation: the low 32 bits of 2^63 are 0, which would
    // look like a valid uint32.
    const Case cases[] = {
        {"int8 min", ReadAs<int8_t>, "-128", "-128"},
        {"int8 max", ReadAs<int8_t>, "127", "127"},
        {"int8 min-1", ReadAs<int8_t>, "-129", nullptr},
        {"int8 max+1", ReadAs<int8_t>, "128", nullptr},
        {"int8 min as float", ReadAs<int8_t>, "-128.0", "-128"},
        {"int8 max as float", ReadAs<int8_t>, "1.27e2", "127"},
        {"int8 min-1 as float", ReadAs<int8_t>, "-129.0", nullptr},
        {"int8 max+1 as float", ReadAs<int8_t>, "128.0", nullptr},

        {"uint8 min", ReadAs<uint8_t>, "0", "0"},
        {"uint8 max", ReadAs<uint8_t>, "255", "255"},
        {"uint8 min-1", ReadAs<uint8_t>, "-1", nullptr},
        {"uint8 max+1", ReadAs<uint8_t>, "256", nullptr},
        {"uint8 negative zero", ReadAs<uint8_t>, "-0.0", "0"},
        {"uint8 max as float", ReadAs<uint8_t>, "255.0", "255"},
        {"uint8 min-1 as float", ReadAs<uint8_t>, "-1.0", nullptr},
        {"uint8 max+1 as float", ReadAs<uint8_t>, "256.0", nullptr},

        {"int16 min", ReadAs<int16_t>, "-32768", "-32768"},
        {"int16 max", ReadAs<int16_t>, "32767", "32767"},
        {"int16 min-1", ReadAs<int16_t>, "-32769", nullptr},
        {"int16 max+1", ReadAs<int16_t>, "32768", nullptr},
        {"int16 min as float", ReadAs<int16_t>, "-32768.0", "-32768"},
        {"int16 max+1 as float", ReadAs<int16_t>, "32768.0", nullptr},

        {"uint16 max", ReadAs<uint16_t>, "65535", "65535"},
        {"uint16 min-1", ReadAs<uint16_t>, "-1", nullptr},
        {"uint16 max+1", ReadAs<uint16_t>, "65536", nullptr},
        {"uint16 max as float", ReadAs<uint16_t>, "65535.0", "65535"},
        {"uint16 max+1 as float", ReadAs<uint16_t>, "65536.0", nullptr},

        {"int32 min", ReadAs<int32_t>, "-2147483648", "-2147483648"},
        {"int32 max", ReadAs<int32_t>, "2147483647", "2147483647"},
        {"int32 min-1", ReadAs<int32_t>, "-2147483649", nullptr},
        {"int32 max+1", ReadAs<int32_t>, "2147483648", nullptr},
        {"int32 min as float", ReadAs<int32_t>, "-2147483648.0", "-2147483648"},
        {"int32 max as float", ReadAs<int32_t>, "2147483647.0", "2147483647"},
        {"int32 min-1 as float", ReadAs<int32_t>, "-2147483649.0", nullptr},
        {"int32 max+1 as float", ReadAs<int32_t>, "2.147483648e9", nullptr},

        {"uint32 max", ReadAs<uint32_t>, "4294967295", "4294967295"},
        {"uint32 min-1", ReadAs<uint32_t>, "-1", nullptr},
        {"uint32 max+1", ReadAs<uint32_t>, "4294967296", nullptr},
        {"uint32 max as float", ReadAs<uint32_t>, "4294967295.0", "4294967295"},
        {"uint32 max+1 as float", ReadAs<uint32_t>, "4294967296.0", nullptr},

        {"int64 min", ReadAs<int64_t>, "-9223372036854775808", "-9223372036854775808"},
        {"int64 max", ReadAs<int64_t>, "9223372036854775807", "9223372036854775807"},
        {"int64 max+1", ReadAs<int64_t>, "9223372036854775808", nullptr},
        {"int64 min as float", ReadAs<int64_t>, "-9.223372036854775808e18", "-9223372036854775808"},
        // The largest double below 2^63; int64 max itself has no double.
        {"int64 largest float", ReadAs<int64_t>, "9223372036854774784.0", "9223372036854774784"},
        {"int64 2^63 as float", ReadAs<int64_t>, "9.223372036854775807e18", nullptr},
        {"int64 max+1 as float", ReadAs<int64_t>, "9223372036854775808.0", nullptr},
        {"int64 min-1 as float", ReadAs<int64_t>, "-9223372036854777856.0", nullptr},
        {"int64 1e19", ReadAs<int64_t>, "1e19", nullptr},
        {"int64 -1e19", ReadAs<int64_t>, "-1e19", nullptr},

        {"uint64 min", ReadAs<uint64_t>, "0", "0"},
        {"uint64 min-1", ReadAs<uint64_t>, "-1", nullptr},
        {"uint64 min-1 as float", ReadAs<uint64_t>, "-1.0", nullptr},
        {"uint64 2^63", ReadAs<uint64_t>, "9223372036854775808", "9223372036854775808"},
        {"uint64 1e19", ReadAs<uint64_t>, "1e19", "10000000000000000000"},
        // The largest double below 2^64.
        {"uint64 largest float", ReadAs<uint64_t>, "18446744073709549568.0",
         "18446744073709549568"},
        {"uint64 max+1 as float", ReadAs<uint64_t>, "18446744073709551616.0", nullptr},
        {"uint64 2^64 as float", ReadAs<uint64_t>, "1.8446744073709552e19", nullptr},
        {"uint64 max", ReadAs<uint64_t>, "18446744073709551615", "18446744073709551615"},
        {"uint64 max-1", ReadAs<uint64_t>, "18446744073709551614", "18446744073709551614"},
        {"uint64 max+1", ReadAs<uint64_t>, "18446744073709551616", nullptr},
        {"uint32 above the signed 64-bit range", ReadAs<uint32_t>, "9223372036854775808", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> got = c.read(c.text);
        if (c.value) {
            // Wrapping the expected text makes this compare characters, not pointers.
            EXPECT_EQ(std::optional<std::string>(c.value), got) << c.name;
        } else {
            // On failure value_or shows the number that was wrongly accepted.
            EXPECT_EQ(std::nullopt, got) << c.name << " read as " << got.value_or("");
        }
    }
}

TEST(IntegerCodecTest, FractionsAndOtherKindsAreNotIntegers) {
    // "1e-1" is 0.1, a fraction without a decimal point. The quoted 1 and true must not be
    // converted to a number either.
    const char* texts[] = {"1.5", "-0.5", "1e-1", "\"1\"", "true", "null"};
    for (const char* t : texts) {
        JsonValue j;
        ASSERT_TRUE(JsonValue::Parse(t, j, nullptr)) << t;
        JsonReadContext c;
        // The widest signed type is used, so none of these small values could be refused for its
        // range. The message differs from the one for range errors, so a caller can tell the two
        // apart.
        EXPECT_FALSE(Codec<int64_t>::Check(j, c)) << t;
        EXPECT_EQ("expected an integer", c.error) << t;
    }
}

// The fraction is dropped towards zero, not rounded: 2.9 gives 2 and -2.9 gives -2. Values beyond
// int64 stop at its nearest limit, and NaN gives 0.
TEST(IntegerCodecTest, DynamicFloatValueGivesTheNearestInteger) {
    struct Row {
        double in;
        int64_t out;
    };
    // -2^63 is exactly the minimum and passes unchanged, while 2^63 is one above the maximum and
    // is clamped to it. C++ leaves a cast of an out-of-range double or NaN undefined, so these
    // rows need handling before any cast.
    const Row rows[] = {
        {2.9, 2},
        {-2.9, -2},
        {-9223372036854775808.0, std::numeric_limits<int64_t>::min()},
        {9223372036854774784.0, 9223372036854774784},
        {9223372036854775808.0, std::numeric_limits<int64_t>::max()},
        {1e300, std::numeric_limits<int64_t>::max()},
        {-1e300, std::numeric_limits<int64_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.out, Value(r.in).AsInt()) << r.in;
}

}  // namespace
}  // namespace tw::testing
