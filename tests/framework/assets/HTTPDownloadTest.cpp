/*
 * Runs lists of downloads against a loopback server and checks the order of the callbacks, the
 * files on disk and the logged errors. Run() starts the download routine with callbacks that write
 * into one journal, and RunToEnd() drives frames until that routine stops. The tests cover a
 * failing file in the middle of a list, replacing an existing file, an empty and a missing list,
 * and a target that cannot be written. In each of them the routine must reach "done".
 */
#include "framework/assets/HTTPDownload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AssetsFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace Skerrow::testing {
namespace {

using State = HTTPDownload::State;

std::string Slurp(const std::string& rPath) {
    std::ifstream in(rPath, std::ios::binary);
    std::ostringstream ss;
    // A file that cannot be opened reads as an empty string, so a missing download shows up as a
    // mismatch with the expected text.
    ss << in.rdbuf();
    return ss.str();
}

// What the callbacks saw, as "<file name> <state> <i>/<n>" lines and a final "done".
class HTTPDownloadTest : public AssetsTest {
  protected:
    void SetUp() override {
        // First, because the application and the root folder used by the tests are made there.
        AssetsTest::SetUp();
        ASSERT_TRUE(server.Started());
        // "/b.bin" gets no reply on purpose: it is the file that fails.
        server.SetReply("/a.bin", tw::test::HttpReply::Text("first"));
        server.SetReply("/c.bin", tw::test::HttpReply::Text("third"));
    }
    tw::Coroutine Run(HTTPDownload::DownloadList rList) {
        return HTTPDownload::Start(
            std::move(rList),
            HTTPDownload::DelegateDownloadCompleted([this] { seen.push_back("done"); }),
            HTTPDownload::DelegateDownloadState(
                [this](const std::string& rFile, State rState, int nIndex, int nTotal) {
                    // Indexed by the numeric value of the state, so the order must follow the
                    // enum's.
                    static const char* kNames[] = {"Downloading", "Completed", "Error"};
                    // The folder is dropped because root differs from run to run.
                    seen.push_back(std::filesystem::path(rFile).filename().string() + " " +
                                   kNames[static_cast<int>(rState)] + " " + std::to_string(nIndex) +
                                   "/" + std::to_string(nTotal));
                }));
    }
    bool RunToEnd(tw::Coroutine rRoutine) {
        return StepUntil([&] { return !rRoutine.IsRunning(); });
    }
    tw::test::LoopbackHttpServer server;
    // Written by callbacks that hold this fixture. TearDown() ends routines that still run before
    // this member is destroyed.
    std::vector<std::string> seen;
};

TEST_F(HTTPDownloadTest, AFailedFileIsReportedAndTheListGoesOn) {
    // Neither folder exists yet, so the two files read below also show that the download makes
    // missing folders.
    const std::string dir = root + "/new/deeper";
    ASSERT_TRUE(
        RunToEnd(Run(HTTPDownload::DownloadList{{{server.Url("/a.bin"), dir + "/a.bin"},
                                                 {server.Url("/b.bin"), dir + "/b.bin"},
                                                 {server.Url("/c.bin"), dir + "/c.bin"}}})));
    // The index counts from 1, and the failed second file keeps its place: the third is still 3/3.
    EXPECT_EQ((std::vector<std::string>{"a.bin Downloading 1/3", "a.bin Completed 1/3",
                                        "b.bin Downloading 2/3", "b.bin Error 2/3",
                                        "c.bin Downloading 3/3", "c.bin Completed 3/3", "done"}),
              seen);
    EXPECT_EQ("first", Slurp(dir + "/a.bin"));
    EXPECT_EQ("third", Slurp(dir + "/c.bin"));
    // A failed download must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/b.bin"));
    ASSERT_EQ(1u, Errors().size());
    // Finding the text at position 0 means the message starts with it; what follows the arrow is
    // left open.
    EXPECT_EQ(0u, Errors()[0].find("HTTPDownload: Download " + server.Url("/b.bin") + " save " +
                                   dir + "/b.bin errror => "))
        << Errors()[0];
}

TEST_F(HTTPDownloadTest, AnExistingFileIsReplacedWhole) {
    // The temporary stream is closed at the end of this statement, so the old text is on disk
    // before the download starts. It has 29 characters against the 5 of "first", so a write
    // without truncation would leave a visible tail.
    std::ofstream(root + "/a.bin") << "an older and much longer text";
    ASSERT_TRUE(
        RunToEnd(Run(HTTPDownload::DownloadList{{{server.Url("/a.bin"), root + "/a.bin"}}})));
    EXPECT_EQ("first", Slurp(root + "/a.bin"));
    EXPECT_EQ((std::vector<std::string>{"a.bin Downloading 1/1", "a.bin Completed 1/1", "done"}),
              seen);
}

TEST_F(HTTPDownloadTest, AnEmptyListOnlyEndsAndAMissingOneLogsFirst) {
    // An empty list is valid and silent, while std::nullopt stands for no list and is logged; both
    // still end with "done".
    ASSERT_TRUE(RunToEnd(
        Run(HTTPDownload::DownloadList{std::vector<std::pair<std::string, std::string>>{}})));
    EXPECT_EQ(std::vector<std::string>{"done"}, seen);
    EXPECT_TRUE(Errors().empty());
    seen.clear();
    ASSERT_TRUE(RunToEnd(Run(std::nullopt)));
    EXPECT_EQ(std::vector<std::string>{"done"}, seen);
    // The log is not cleared between the two runs, but the first one was just shown to add no
    // errors.
    EXPECT_EQ(std::vector<std::string>{"HTTPDownload: DownloadList is null!!!"}, Errors());
}

TEST_F(HTTPDownloadTest, AFileThatCannotBeWrittenLogsTwiceAndTheListGoesOn) {
    // A folder without write permission; the superuser writes anywhere but into /proc.
    std::string locked = root + "/locked";
    if (::geteuid() == 0) {
        locked = "/proc";
    } else {
        std::filesystem::create_directories(locked);
        // Replaces the permissions instead of adding to them. The execute bit stays so that the
        // check for the file inside can still look into the folder.
        std::filesystem::permissions(
            locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    ASSERT_TRUE(RunToEnd(Run(HTTPDownload::DownloadList{
        {{server.Url("/a.bin"), locked + "/a.bin"}, {server.Url("/c.bin"), root + "/c.bin"}}})));
    std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ((std::vector<std::string>{"a.bin Downloading 1/2", "a.bin Error 1/2",
                                        "c.bin Downloading 2/2", "c.bin Completed 2/2", "done"}),
              seen);
    ASSERT_EQ(2u, Errors().size());
    // The second message wraps the first: the writing error is logged on its own and then repeated
    // after the arrow.
    EXPECT_EQ(0u, Errors()[1].find("HTTPDownload: Download " + server.Url("/a.bin") + " save " +
                                   locked + "/a.bin errror => " + Errors()[0]))
        << Errors()[1];
    EXPECT_FALSE(std::filesystem::exists(locked + "/a.bin"));
    EXPECT_EQ("third", Slurp(root + "/c.bin"));
}

}  // namespace
}  // namespace Skerrow::testing
