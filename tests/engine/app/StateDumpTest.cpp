/*
 * Checks a registry of named state sections: providers are registered, Collect calls them and
 * gathers their JSON behind the frame count and game time, Text lays the result out, and Write
 * puts that text in a file. The registry is static, so the fixture clears it before and after a
 * test. An Application with a fixed step drives the clock, which makes the expected text exact.
 * The file tests also count the entries in a temporary folder, so a leftover file fails them.
 */
#include "engine/app/StateDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/prefs/TempFolder.h"

namespace tw {
namespace {

// A path that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Mixes a nested object, a bool and an array so that the expected text pins the layout of these
// kinds. The float 0 prints as 0, without a decimal point.
JsonValue Player() {
    JsonValue position = JsonValue::MakeObject();
    position.Add("x", JsonValue::MakeFloat(1.5));
    position.Add("y", JsonValue::MakeFloat(-2.5));
    position.Add("z", JsonValue::MakeFloat(0));
    JsonValue player = JsonValue::MakeObject();
    player.Add("position", std::move(position));
    player.Add("InWater", JsonValue::MakeBool(true));
    JsonValue tools = JsonValue::MakeArray();
    tools.Push(JsonValue::MakeString("axe"));
    player.Add("tools", std::move(tools));
    return player;
}

class StateDumpTest : public ::testing::Test {
  protected:
    void SetUp() override { StateDump::Clear(); }
    void TearDown() override { StateDump::Clear(); }
    // A quarter is exact in binary, so 6 frames of 0.25 s sum to 1.5 with no rounding noise in the
    // text.
    static AppOptions QuarterSeconds() {
        AppOptions o;
        o.headless = true;
        o.fixedDt = 0.25;
        return o;
    }
    LogCapture log;
};

TEST_F(StateDumpTest, FramesAndGameTimeComeFirstThenTheSectionsThatGiveAValue) {
    Application app(QuarterSeconds());
    StateDump::Register("player", Player);
    // A default JsonValue drops the section from the output; it is not written as null.
    StateDump::Register("absent", [] { return JsonValue(); });
    // The return type is spelled out because a lambda that only throws would deduce void. The
    // exception must not leave Collect: it becomes an error in the log, and the other sections
    // still come out.
    StateDump::Register("broken", []() -> JsonValue { throw std::runtime_error("no deck"); });
    // Runs at Collect, not at Register: after six frames it gives 6 * 10 = 60. Its section is
    // printed before player although it is registered later.
    StateDump::Register("clock", [] { return JsonValue::MakeInt(Time::FrameCount() * 10); });
    app.Run(6);
    EXPECT_EQ(
        "{\n"
        "  \"frames\": 6,\n"
        "  \"time\": 1.5,\n"
        "  \"clock\": 60,\n"
        "  \"player\": {\n"
        "    \"position\": {\"x\":1.5,\"y\":-2.5,\"z\":0},\n"
        "    \"InWater\": true,\n"
        "    \"tools\": [\"axe\"]\n"
        "  }\n"
        "}\n",
        StateDump::Text(StateDump::Collect()));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Exception in the state section \"broken\": no deck"));

    StateDump::Unregister("player");
    EXPECT_FALSE(StateDump::IsRegistered("player"));
    JsonValue state = StateDump::Collect();
    EXPECT_EQ(nullptr, state.Find("player"));
    ASSERT_NE(nullptr, state.Find("clock"));
}

TEST_F(StateDumpTest, ReservedOrEmptyNamesAndEmptyProvidersAreRefused) {
    Application app(QuarterSeconds());
    for (const char* name : {"", "frames", "time"})
        StateDump::Register(name, [] { return JsonValue::MakeInt(1); });
    StateDump::Register("player", nullptr);
    // Three refused names and one null provider make four errors.
    EXPECT_EQ(4, log.Count(LogLevel::Error));
    EXPECT_FALSE(StateDump::IsRegistered("frames"));
    EXPECT_FALSE(StateDump::IsRegistered("player"));
    EXPECT_EQ("{\n  \"frames\": 0,\n  \"time\": 0\n}\n", StateDump::Text(StateDump::Collect()));
}

TEST_F(StateDumpTest, WriteReplacesTheFileWholeAndLeavesNothingElse) {
    test::TempFolder folder;
    std::filesystem::path path = folder / "state.json";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // Write replaces it.
    std::ofstream(path) << "old";
    Application app(QuarterSeconds());
    StateDump::Register("player", Player);
    app.Run(2);
    std::string error;
    ASSERT_TRUE(StateDump::Write(path.string(), error)) << error;
    std::string text = ReadAll(path);
    // No frame has run since Write, so collecting again must give the same text.
    EXPECT_EQ(StateDump::Text(StateDump::Collect()), text);
    JsonValue back;
    ASSERT_TRUE(JsonValue::Parse(text, back, &error)) << error;
    EXPECT_EQ(2, back.Find("frames")->GetInt());
    EXPECT_TRUE(back.Find("player")->Find("InWater")->GetBool());
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(1, files);
}

TEST_F(StateDumpTest, AnUnwritablePathIsAnErrorAndKeepsWhatWasThere) {
    test::TempFolder folder;
    std::filesystem::path inMissingFolder = folder / "no-such-folder" / "state.json";
    // A non-empty folder at the target path lets the write get past creating its file and fail at
    // the rename.
    std::filesystem::path folderInTheWay = folder / "taken";
    std::filesystem::create_directory(folderInTheWay);
    std::ofstream(folderInTheWay / "keep.txt") << "kept";
    Application app(QuarterSeconds());
    app.Run(1);

    std::string error;
    EXPECT_FALSE(StateDump::Write(inMissingFolder.string(), error));
    EXPECT_EQ("The state dump " + inMissingFolder.string() +
                  " cannot be written (create: No such file or directory)",
              error);
    EXPECT_TRUE(log.Contains(LogLevel::Error, error));

    EXPECT_FALSE(StateDump::Write(folderInTheWay.string(), error));
    EXPECT_EQ(
        "The state dump " + folderInTheWay.string() + " cannot be written (rename: Is a directory)",
        error);
    EXPECT_EQ("kept", ReadAll(folderInTheWay / "keep.txt"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(1, files);  // the folder in the way, and no temporary file beside it

    EXPECT_FALSE(StateDump::Write("", error));
    EXPECT_EQ("The state dump needs a file", error);
}

}  // namespace
}  // namespace tw
