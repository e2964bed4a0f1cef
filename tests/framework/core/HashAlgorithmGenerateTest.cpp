/*
 * Compares digests of strings and files with known values, in a hex form where a byte below 16
 * gives a single digit. Strings are hashed under a named algorithm and a text encoding. Files are
 * hashed as one joined stream, and the result has to equal the string digest of the same bytes.
 * The error tests pin which exception type reaches the caller, and the file tests work in a
 * temporary folder made and removed around each test.
 */
#include "framework/core/HashAlgorithmGenerate.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "framework/core/MD5Generate.h"

namespace Skerrow {
namespace {

namespace fs = std::filesystem;

// Digests written with ToHEXString: no leading zero per byte.
constexpr const char* kMd5Empty = "D41D8CD98F0B24E980998ECF8427E";
// The second byte of this digest is 01 and is written as 1, so the text has 31 digits and not 32.
constexpr const char* kMd5Abc = "90150983CD24FB0D6963F7D28E17F72";

TEST(HashAlgorithmGenerateTest, ByStringWithNamedAlgorithms) {
    struct Case {
        const char* text;
        const char* name;
        TextEncoding encoding;
        const char* hex;
    };
    // Letter case and the hyphen in a name make no difference. The same Chinese text gives two
    // digests under UTF8 and Unicode because other bytes are hashed, and a character outside ASCII
    // still yields a digest there, not an error.
    const Case cases[] = {
        {"", "MD5", TextEncoding::UTF8, kMd5Empty},
        {"abc", "MD5", TextEncoding::UTF8, kMd5Abc},
        {"abc", "md5", TextEncoding::UTF8, kMd5Abc},
        {"abc", "SHA1", TextEncoding::UTF8, "A9993E36476816ABA3E25717850C26C9CD0D89D"},
        {"abc", "SHA256", TextEncoding::UTF8,
         "BA7816BF8F1CFEA414140DE5DAE2223B0361A396177A9CB410FF61F2015AD"},
        {"abc", "SHA-256", TextEncoding::UTF8,
         "BA7816BF8F1CFEA414140DE5DAE2223B0361A396177A9CB410FF61F2015AD"},
        {"中文", "MD5", TextEncoding::UTF8, "A7BAC2239FCDCB3A6793D877C4A7"},
        {"中文", "MD5", TextEncoding::Unicode, "73C6C8CD2F94355EF015E5265D5E65B1"},
        {"a中b", "MD5", TextEncoding::ASCII, "166D849F21A9D699D896EA2A79A375F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hex, HashAlgorithmGenerate::ByString(c.text, c.name, c.encoding))
            << c.text << " " << c.name;
    }
    EXPECT_EQ(kMd5Abc, MD5Generate::ByString("abc"));
    EXPECT_EQ("A7BAC2239FCDCB3A6793D877C4A7", MD5Generate::ByString("中文", TextEncoding::UTF8));
}

TEST(HashAlgorithmGenerateTest, UnknownNameIsAClearError) {
    // An empty name counts as unknown too, and the message shows it as an empty pair of quotes.
    for (const char* name : {"NoSuchHash", ""}) {
        try {
            HashAlgorithmGenerate::ByString("abc", name);
            FAIL() << "nothing raised for " << name;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string("HashAlgorithmGenerate: unknown hash algorithm \"") + name + "\"",
                      e.what());
        }
    }
}

class HashFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        mRoot = fs::temp_directory_path() / ("tw_hash_" + std::to_string(::getpid()));
        fs::create_directories(mRoot);
    }
    void TearDown() override { fs::remove_all(mRoot); }

    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (mRoot / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to a reader.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path mRoot;
};

TEST_F(HashFileTest, OneDigestOverAllFilesWhateverTheBufferSize) {
    // 3000 bytes over three files, the middle one empty.
    std::string a(1500, '\0'), c(1500, '\0');
    for (size_t i = 0; i < a.size(); ++i) {
        // The two patterns differ from the first byte on (0 against 1), so reading the files in
        // the wrong order would change the digest.
        a[i] = char(i * 7);
        c[i] = char(i * 13 + 1);
    }
    std::vector<std::string> files{Write("a.bin", a), Write("b.bin", ""), Write("c.bin", c)};
    const std::string expected = HashAlgorithmGenerate::ByString(a + c, "SHA256");

    EXPECT_EQ(expected, HashAlgorithmGenerate::ByFile("SHA256", files));
    // Size 7 leaves a short last read (1500 = 214 * 7 + 2), 1500 fits a file exactly, and 4096 is
    // more than the files hold together.
    for (int size : {1, 7, 1024, 1500, 3000, 4096}) {
        EXPECT_EQ(expected, HashAlgorithmGenerate::ByFile("SHA256", size, files)) << size;
    }
    // No files at all hash like an empty string.
    EXPECT_EQ(kMd5Empty, HashAlgorithmGenerate::ByFile("MD5", std::vector<std::string>{}));
}

TEST_F(HashFileTest, ErrorsReachTheCaller) {
    std::vector<std::string> missing{(mRoot / "none.bin").string()};
    EXPECT_THROW(HashAlgorithmGenerate::ByFile("MD5", missing), std::runtime_error);
    // A folder exists but has no bytes to read, so it has to fail like a missing file.
    std::vector<std::string> folder{mRoot.string()};
    EXPECT_THROW(HashAlgorithmGenerate::ByFile("MD5", folder), std::runtime_error);
    std::vector<std::string> one{Write("x.bin", "x")};
    // The file is readable here; a bad argument raises a different type than a failed read.
    EXPECT_THROW(HashAlgorithmGenerate::ByFile("MD5", 0, one), std::invalid_argument);
    EXPECT_THROW(HashAlgorithmGenerate::ByFile("Nope", one), std::invalid_argument);
}

}  // namespace
}  // namespace Skerrow
