/*
 * Checks which addresses are handed to the desktop's opener and that they arrive unchanged. Each
 * test puts its own folder first on PATH, where a small script named xdg-open can stand in for the
 * real one and write down its arguments. OpenUrl does not wait for the opener, so the tests poll
 * for the record or pause before concluding that nothing ran.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Browser.h"
#include "engine/core/Log.h"

namespace tw::testing {
namespace {

namespace fs = std::filesystem;

// A fake opener first on PATH that writes its argument count and arguments, one a line.
class BrowserTest : public ::testing::Test {
  protected:
    // The process id and test name keep the folders of parallel runs apart.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tw-browser-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        record = dir / "opened.txt";
        const char* old = std::getenv("PATH");
        // Copied at once, because the pointer from getenv may not survive the setenv below.
        oldPath = old ? old : "";
        ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    void InstallFakeOpener() {
        fs::path opener = dir / "xdg-open";
        // The script writes to partial.txt and then renames it, so a reader that sees opened.txt
        // finds it complete. The first line is the argument count.
        std::ofstream(opener) << "#!/bin/sh\n"
                              << "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > "
                              << (dir / "partial.txt").string() << "\n"
                              << "mv " << (dir / "partial.txt").string() << " " << record.string()
                              << "\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    // What the opener recorded, once it has run (it is not waited on).
    std::string Recorded() {
        // Waits up to 500 times 10 ms, about five seconds. If the opener never ran, the text is
        // empty.
        for (int i = 0; i < 500 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    fs::path record;
    std::string oldPath;
    LogCapture log;
};

TEST_F(BrowserTest, AnAddressWithShellCharactersArrivesAsOneArgument) {
    InstallFakeOpener();
    const std::string url = "https://example.invalid/review?a=1;rm -rf~&b=$(touch pwned)`id`";
    // The space is refused; the rest of the shell's characters pass untouched.
    EXPECT_FALSE(Browser::OpenUrl(url));
    // Without a space the address is accepted. A shell would expand ${IFS} to blanks and run the
    // touch, so one unchanged argument and no file named pwned show that no shell read it.
    const std::string tight = "https://example.invalid/review?a=1;rm&b=$(touch${IFS}pwned)`id`|x";
    ASSERT_TRUE(Browser::OpenUrl(tight));
    EXPECT_EQ("1\n" + tight + "\n", Recorded());
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(BrowserTest, RefusesWhatIsNotAnHttpsAddress) {
    InstallFakeOpener();
    // The prefix must match exactly, in lower case and from the first character, and something
    // must follow it. A line break inside is refused too.
    for (const char* url : {"", "http://example.invalid/", "file:///etc/passwd", "https://",
                            "-https://example.invalid", "javascript:alert(1)",
                            "https://example.invalid/\nsecond", "HTTPS://example.invalid"}) {
        log.Clear();
        EXPECT_FALSE(Browser::OpenUrl(url)) << url;
        EXPECT_EQ(1, log.Count(LogLevel::Error)) << url;
    }
    // Gives an opener started by mistake time to leave its record before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(BrowserTest, NoOpenerGivesFalseAndOneLine) {
    ::setenv("PATH", dir.string().c_str(), 1);
    // PATH now holds just the test's folder, where no opener was installed, so a valid address
    // fails for want of a program.
    EXPECT_FALSE(Browser::OpenUrl("https://example.invalid/"));
    EXPECT_EQ(1, log.Count(LogLevel::Error));
}

}  // namespace
}  // namespace tw::testing
