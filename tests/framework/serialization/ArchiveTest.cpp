/*
 * Saves test objects as binary archives, loads them back from disk or over HTTP, and compares the
 * fields or raw bytes. Each test works in a folder of its own and captures the log, so it can also
 * check that a failure is silent or logged once. The web tests add a local server and an
 * application whose frames the test steps by hand, because the non-blocking loads finish only
 * while frames run. Failed saves are checked by comparing the file's bytes before and after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "BytesSupport.h"
#include "SerializationTestTypes.h"
#include "engine/app/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/net/Http.h"
#include "framework/serialization/SerializerBinaryException.h"
#include "framework/serialization/SerializerBinaryExpand.h"
#include "tests/support/LoopbackHttpServer.h"

namespace SerializationTests {
namespace {

namespace fs = std::filesystem;
using namespace Skerrow;

class ArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        // The process id and the test name together keep test processes running side by side out
        // of each other's folders.
        mRoot = fs::temp_directory_path() /
                ("tw-archive-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind if it ended
        // before TearDown.
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
    }
    void TearDown() override { fs::remove_all(mRoot); }
    std::string Path(const std::string& rel) const { return (mRoot / rel).string(); }
    std::vector<uint8_t> FileBytes(const std::string& path) const {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(tw::FileSystem::ReadAll(path, bytes));
        return bytes;
    }
    // Serializes in memory without touching a file, which gives the expected file contents and, in
    // the web tests, the body to serve.
    static std::vector<uint8_t> BytesOf(const tw::Reflected& o) {
        BinaryWriter w;
        ReflectSerializerBinary::Serialize(&o, w);
        return w.Take();
    }

    tw::LogCapture mLog;
    fs::path mRoot;
};

TEST_F(ArchiveTest, ASavedArchiveLoadsBackAndAShorterSaveLeavesExactlyTheNewBytes) {
    Saved big;
    // A hundred values make the first file longer than the second. If the second save overwrote
    // without cutting the file, old bytes would remain at the end and the comparison would fail.
    big.Values.assign(100, 7);
    big.Name = "long";
    std::string file = Path("sub/dir/a.bin");  // the folders are made by the save
    ASSERT_TRUE(big.SaveArchive(file));
    Saved small;
    small.Values = {1};
    small.Name = "s";
    // The capacity hint of 1 is below what is written, since the list's count alone takes four
    // bytes, so the buffer has to grow.
    ASSERT_TRUE(small.SaveArchive(file, 1));
    EXPECT_EQ(FileBytes(file), BytesOf(small));

    auto loaded = Saved::StaticLoadArchive(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Values, small.Values);
    EXPECT_EQ(loaded->Name, "s");
    Saved into;
    // The object already holds two values, so this shows that loading replaces a member list: the
    // result is {1}, not {5, 5, 1}.
    into.Values = {5, 5};
    EXPECT_TRUE(into.LoadArchive(file));
    EXPECT_EQ(into.Values, small.Values);
    EXPECT_EQ(mLog.Entries().size(), 0u);
}

TEST_F(ArchiveTest, TheCapacityHintDoesNotChangeTheBytes) {
    Saved o;
    o.Values = {1, 2, 3};
    ASSERT_TRUE(o.SaveArchive(Path("a.bin"), 0));
    ASSERT_TRUE(o.SaveArchive(Path("b.bin"), 1 << 20));
    EXPECT_EQ(FileBytes(Path("a.bin")), FileBytes(Path("b.bin")));
}

TEST_F(ArchiveTest, EmptyPathsAndMissingFoldersGiveNothingSilently) {
    Saved o;
    // An empty path, a folder that does not exist and a name without a folder all count as nothing
    // to load. A missing file inside an existing folder is different and throws.
    for (const std::string& path : {std::string(), Path("none/a.bin"), std::string("bare.bin")}) {
        EXPECT_FALSE(Saved::StaticLoadArchive(path)) << path;
        EXPECT_FALSE(o.LoadArchive(path)) << path;
    }
    EXPECT_FALSE(o.SaveArchive(""));
    EXPECT_EQ(mLog.Entries().size(), 0u);
    EXPECT_FALSE(fs::exists("bare.bin"));
}

TEST_F(ArchiveTest, ABareFileNameCannotBeSaved) {
    Saved o;
    // Loading a bare name quietly returns nothing, but saving to one throws, both for reflected
    // objects and for those that serialize themselves.
    EXPECT_THROW(o.SaveArchive("bare.bin"), SerializerBinaryException);
    EXPECT_THROW(SerializerBinaryExpand::SaveArchive(std::make_shared<Tree>(), "bare.bin"),
                 SerializerBinaryException);
    EXPECT_FALSE(fs::exists("bare.bin"));
}

TEST_F(ArchiveTest, AMissingFileOrACutFileRaisesWithoutALogLine) {
    // The test folder exists here, so only the file is missing, and that raises an exception
    // instead of giving an empty result.
    EXPECT_THROW(Saved::StaticLoadArchive(Path("missing.bin")), SerializerBinaryException);
    Saved o;
    o.Values = {1, 2, 3};
    o.Name = "abc";
    ASSERT_TRUE(o.SaveArchive(Path("cut.bin")));
    std::vector<uint8_t> bytes = FileBytes(Path("cut.bin"));
    // Dropping two bytes leaves the end of the data incomplete, so the reader runs out of input in
    // the middle of a value.
    bytes.resize(bytes.size() - 2);
    ASSERT_TRUE(tw::FileSystem::ReplaceFile(Path("cut.bin"), bytes));
    EXPECT_THROW(Saved::StaticLoadArchive(Path("cut.bin")), SerializerBinaryException);
    EXPECT_THROW(o.LoadArchive(Path("cut.bin")), SerializerBinaryException);
    EXPECT_EQ(mLog.Entries().size(), 0u);
}

TEST_F(ArchiveTest, AWriteErrorLeavesTheFileUntouched) {
    std::string file = Path("keep.bin");
    Saved o;
    o.Values = {4};
    ASSERT_TRUE(o.SaveArchive(file));
    std::vector<uint8_t> before = FileBytes(file);
    // The byte FF cannot occur in UTF-8, so serializing the name throws. The file must still hold
    // the earlier bytes, so nothing may reach it until serializing has succeeded.
    o.Name = "\xFF";  // not UTF-8
    EXPECT_THROW(o.SaveArchive(file), SerializerBinaryException);
    EXPECT_EQ(FileBytes(file), before);
}

TEST_F(ArchiveTest, AMistypedMemberFailsTheSaveByNameAndLeavesTheFileUntouched) {
    std::string file = Path("pen.bin");
    Pen pen;
    pen.Pet = std::make_shared<Animal>();
    ASSERT_TRUE(pen.SaveArchive(file));
    std::vector<uint8_t> before = FileBytes(file);
    // A Dog converts to the declared Animal pointer, so the compiler accepts it and only the
    // serializer can notice the different class.
    pen.Pet = std::make_shared<Dog>();
    try {
        pen.SaveArchive(file);
        // FAIL records the failure and returns from the test, so the catch block runs only for an
        // exception thrown by the save.
        FAIL() << "saved a Dog where an Animal is declared";
    } catch (const SerializerBinaryException& e) {
        EXPECT_NE(std::string(e.what()).find("Tests.Pen.Pet"), std::string::npos) << e.what();
    }
    EXPECT_EQ(FileBytes(file), before);
}

TEST_F(ArchiveTest, SelfSerialisingArchivesSaveAndLoad) {
    auto t = std::make_shared<Tree>();
    t->Id = 9;
    std::string file = Path("t/tree.bin");
    SerializerBinaryExpand::SaveArchive(t, file, 4);
    // Four little-endian bytes for Id 9, then one flag byte. Unlike a reflected object, there is
    // no leading object flag.
    EXPECT_EQ(Hex(FileBytes(file)), "09 00 00 00 00");
    auto back = Tree::LoadArchive(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id, 9);
    // A missing object or an empty path: nothing read, nothing written.
    EXPECT_FALSE(SerializerBinaryExpand::LoadArchive(std::shared_ptr<Tree>(), file));
    SerializerBinaryExpand::SaveArchive(std::shared_ptr<Tree>(), Path("t/none.bin"));
    EXPECT_FALSE(fs::exists(Path("t/none.bin")));
    auto untouched = std::make_shared<Tree>();
    untouched->Id = 3;
    // With no folder to read from, the given object comes back unchanged, so Id is still 3.
    EXPECT_EQ(SerializerBinaryExpand::LoadArchive(untouched, Path("nofolder/x.bin"))->Id, 3);
}

class WebArchiveTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        ASSERT_TRUE(mServer.Started());
        mApp = std::make_unique<tw::Application>(tw::AppOptions{}, mClock);
        tw::Http::AttachTo(*mApp);
    }
    // Runs before the fixture's members are destroyed, so the server still exists while the
    // application goes away and the remaining requests are ended. Resetting is harmless if SetUp
    // stopped before creating the application.
    void TearDown() override {
        mApp.reset();
        tw::Http::EndAll("the test ended");
        ArchiveTest::TearDown();
    }
    // Takes the flag by reference because the load's callback changes it while the frames run; a
    // copy would stay false.
    void StepFrames(const bool& done) {
        StepUntil([&] { return done; });
    }
    // Runs at most 500 frames, about 8.3 seconds on the manual clock. The real 2 ms sleeps give
    // the server and the network time to work, since advancing the manual clock does not. Reaching
    // the limit is not reported, so callers must check the result themselves.
    template <class F>
    void StepUntil(F done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            mClock->Advance(1.0 / 60);
            mApp->Frame();
            if (!done())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Builds the string from a byte range, so zero bytes inside the archive are kept and do not
    // end the body early.
    std::string Body(const tw::Reflected& o) {
        std::vector<uint8_t> b = BytesOf(o);
        return std::string(b.begin(), b.end());
    }

    tw::test::LoopbackHttpServer mServer;
    std::shared_ptr<tw::ManualTimeSource> mClock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> mApp;
};

TEST_F(WebArchiveTest, AWebLoadReadsTheBodyOnALaterFrameThenCallsBack) {
    Saved served;
    served.Values = {3, 1};
    served.Name = "web";
    mServer.SetReply("/a.bin", tw::test::HttpReply::Text(Body(served)));
    Saved o;
    bool done = false;
    o.LoadArchiveByWWW(mServer.Url("/a.bin"), [&] { done = true; });
    // The callback must not run inside the call itself, even if the reply is quick; it waits for a
    // later frame.
    EXPECT_FALSE(done);
    StepFrames(done);
    ASSERT_TRUE(done);
    EXPECT_EQ(o.Values, served.Values);
    EXPECT_EQ(o.Name, "web");
}

TEST_F(WebArchiveTest, AFailedWebLoadLogsTheErrorAndNeverCallsBack) {
    Saved o;
    bool called = false;
    tw::Coroutine routine = o.LoadArchiveByWWW(mServer.Url("/missing"), [&] { called = true; });
    // Waits for the error to be logged, as there is no callback to wait for. The five further
    // frames give a wrong late callback or a second log line a chance to show up.
    StepUntil([&] { return mLog.Count(tw::LogLevel::Error) > 0; });
    for (int i = 0; i < 5; ++i)
        mApp->Frame();
    EXPECT_FALSE(called);
    EXPECT_EQ(mLog.Count(tw::LogLevel::Error), 1);
}

TEST_F(WebArchiveTest, TheBlockingURLLoadReadsTheBodyAndRaisesOnAnError) {
    // The body is written by hand in the layout of the file test above: 0C 00 00 00 for Id 12,
    // then a 00 flag.
    BinaryWriter w;
    w.WriteInt32(12);
    w.WriteBool(false);
    mServer.SetReply("/tree.bin",
                     tw::test::HttpReply::Text(std::string(w.Bytes().begin(), w.Bytes().end())));
    // No frames are stepped here, so this call must finish the request by itself.
    auto t = Tree::LoadArchiveByURL(mServer.Url("/tree.bin"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Id, 12);
    EXPECT_THROW(Tree::LoadArchiveByURL(mServer.Url("/nothing")), SerializerBinaryException);
    auto same = std::make_shared<Tree>();
    // An empty address reads nothing and hands back the very same object.
    EXPECT_EQ(SerializerBinaryExpand::LoadArchiveByURL(same, ""), same);
}

TEST_F(WebArchiveTest, TheSelfSerialisingWebLoadCallsBackAfterReading) {
    BinaryWriter w;
    w.WriteInt32(21);
    w.WriteBool(false);
    mServer.SetReply("/t.bin",
                     tw::test::HttpReply::Text(std::string(w.Bytes().begin(), w.Bytes().end())));
    auto t = std::make_shared<Tree>();
    bool done = false;
    // The data goes into the object passed in, so the test looks at t after the callback has set
    // the flag.
    SerializerBinaryExpand::LoadArchiveByWWW(t, mServer.Url("/t.bin"), [&] { done = true; });
    StepFrames(done);
    ASSERT_TRUE(done);
    EXPECT_EQ(t->Id, 21);
}

}  // namespace
}  // namespace SerializationTests
