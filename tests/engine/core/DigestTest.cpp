/*
 * Checks digests by algorithm name, both in one call through HexOf and piece by piece through
 * Update and Finish. Finishing uses the object up. An unknown name gives an invalid object that
 * answers every call with false or nothing, and logs one error when made.
 */
#include "engine/core/Digest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace tw {
namespace {

// Names are accepted in either case and with or without the hyphen, and the hex text is in lower
// case.
TEST(DigestTest, KnownDigestsByName) {
    struct Case {
        const char* algorithm;
        // A std::string, because one input has a zero byte in the middle. It is built with an
        // explicit length of 3; a plain literal would end after the 'a'.
        std::string bytes;
        const char* hex;
    };
    const Case cases[] = {
        // Bytes below 0x10 keep their leading zero.
        {"MD5", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"md5", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"SHA1", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"SHA-256", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"sha512", "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
         "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {"MD5", std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hex, Digest::HexOf(c.algorithm, c.bytes)) << c.algorithm;
}

TEST(DigestTest, PiecesGiveTheDigestOfTheWhole) {
    Digest digest("SHA256");
    ASSERT_TRUE(digest.Valid());
    EXPECT_TRUE(digest.Update("a"));
    // An empty piece succeeds and adds nothing, so the three pieces amount to "abc".
    EXPECT_TRUE(digest.Update(""));
    EXPECT_TRUE(digest.Update("bc"));
    EXPECT_EQ(Digest::HexOf("SHA256", "abc"), Digest::Hex(digest.Finish()));
    // Used up.
    EXPECT_FALSE(digest.Valid());
    // A second Finish gives no bytes, not the digest of empty input.
    EXPECT_TRUE(digest.Finish().empty());
}

TEST(DigestTest, UnknownAlgorithmLogsOnceAndGivesNothing) {
    for (const char* name : {"NoSuchHash", ""}) {
        // Made anew for each name, so the count below starts from zero.
        LogCapture log;
        Digest digest(name);
        EXPECT_FALSE(digest.Valid());
        // Using the invalid digest must not log again, or the count of two below would be
        // exceeded.
        EXPECT_FALSE(digest.Update("abc"));
        EXPECT_TRUE(digest.Finish().empty());
        EXPECT_EQ("", Digest::HexOf(name, "abc"));
        EXPECT_EQ(2, log.Count(LogLevel::Error));  // the digest here and the one in HexOf
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 std::string("Digest: unknown hash algorithm \"") + name + "\""));
    }
}

}  // namespace
}  // namespace tw
