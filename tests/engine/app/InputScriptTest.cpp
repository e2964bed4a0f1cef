/*
 * Feeds script text through InputScript::Parse and script files through InputScript::Load, then
 * compares the resulting actions field by field and the error texts word for word. Tables of cases
 * cover the accepted lines and the rejected ones, and each row carries its script text into the
 * failure message so that a failing row can be found. A rejected script must leave the earlier one
 * as it was, so several tests reuse a filled InputScript and look at its Source and Actions
 * afterwards.
 */
#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/prefs/TempFolder.h"

namespace tw {
namespace {

using Kind = ScriptAction::Kind;

// Covers the actions whose points are plain numbers. Fields that a line does not set are expected
// at zero or empty, so a value landing in the wrong field fails as well.
TEST(InputScriptTest, ReadsEveryActionOfOneLine) {
    struct Case {
        const char* line;
        Kind kind;
        int64_t timeNs;
        Vector2 a;
        Vector2 b;
        int64_t durationNs;
        const char* name;
    };
    // The later rows vary the spelling rather than the action: an exponent (1e1 is 10 s), leading
    // blanks and tabs, a trailing comment, a carriage return left by Windows line ends, and a
    // UTF-8 byte order mark. That last literal is split in two because a hex escape takes in every
    // hex digit that follows, so \xBF directly before the 0 of "0 quit" would be read as one
    // longer escape.
    const Case cases[] = {
        {"0 move 1 0", Kind::Move, 0, {1, 0}, {}, 0, ""},
        {"1.5 look -12.5 4", Kind::Look, 1'500'000'000, {-12.5f, 4}, {}, 0, ""},
        {"2 attack down", Kind::AttackDown, 2'000'000'000, {}, {}, 0, ""},
        {"2 attack up", Kind::AttackUp, 2'000'000'000, {}, {}, 0, ""},
        {"2 attack tap", Kind::AttackTap, 2'000'000'000, {}, {}, 0, ""},
        {"0.3 key jump", Kind::Key, 300'000'000, {}, {}, 0, "jump"},
        {"3 tap 100 200", Kind::Tap, 3'000'000'000, {100, 200}, {}, 0, ""},
        {"3 drag 10 20 30 40 0.25", Kind::Drag, 3'000'000'000, {10, 20}, {30, 40}, 250'000'000, ""},
        {"3 drag 10 20 30 40 0", Kind::Drag, 3'000'000'000, {10, 20}, {30, 40}, 0, ""},
        {"1e1 quit", Kind::Quit, 10'000'000'000, {}, {}, 0, ""},
        {"  5\tmove  0 1   # forward", Kind::Move, 5'000'000'000, {0, 1}, {}, 0, ""},
        {"0.02 move -1 0\r", Kind::Move, 20'000'000, {-1, 0}, {}, 0, ""},
        {"\xEF\xBB\xBF"
         "0 quit",
         Kind::Quit,
         0,
         {},
         {},
         0,
         ""},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(c.line, "walk.txt", script, error)) << c.line << error;
        // Stops the test on a wrong count, since the next line indexes the first action.
        ASSERT_EQ(1u, script.Actions().size()) << c.line;
        const ScriptAction& a = script.Actions()[0];
        EXPECT_EQ(c.kind, a.kind) << c.line;
        // The comparison is exact to the nanosecond: 0.3 has to become 300000000, while a detour
        // through a 32-bit float would give about 300000012.
        EXPECT_EQ(c.timeNs, a.timeNs) << c.line;
        EXPECT_EQ(c.a, a.a) << c.line;
        EXPECT_EQ(c.b, a.b) << c.line;
        EXPECT_EQ(c.durationNs, a.durationNs) << c.line;
        EXPECT_EQ(c.name, a.name) << c.line;
        EXPECT_EQ(1, a.line) << c.line;
    }
}

// A point is either two numbers, kept in a or b, or one word starting with @, kept without the @
// in pathA or pathB. The half that is not used stays zero or empty, which is how a reader of the
// action tells the two forms apart.
TEST(InputScriptTest, PointsAreNumbersOrWidgetPathsAndTouchesNameTheirPhaseAndId) {
    using Kind = ScriptAction::Kind;
    struct Case {
        const char* line;
        Kind kind;
        Vector2 a;
        std::string pathA;
        std::string pathB;
        int64_t durationNs;
        int pointerId;
        PointerPhase phase;
        const char* name;
    };
    // The word count of a point varies, so what follows it shifts. In "1 drag 1 2 @Trash 1" the
    // words 1 2 are the start, @Trash is the end and the last 1 is a duration of one second; in "1
    // touch up 0 7 8" the 0 is the touch id and 7 8 the point. Rows that are not touches expect id
    // 0 and phase Down.
    const Case cases[] = {
        {"1 tap @Canvas/Hud/Pack",
         Kind::Tap,
         {},
         "Canvas/Hud/Pack",
         "",
         0,
         0,
         PointerPhase::Down,
         ""},
        {"1 hold 5 6 0.5", Kind::Hold, {5, 6}, "", "", 500'000'000, 0, PointerPhase::Down, ""},
        {"1 drag @Slot1 @Slot4 0.2",
         Kind::Drag,
         {},
         "Slot1",
         "Slot4",
         200'000'000,
         0,
         PointerPhase::Down,
         ""},
        {"1 drag 1 2 @Trash 1",
         Kind::Drag,
         {1, 2},
         "",
         "Trash",
         1'000'000'000,
         0,
         PointerPhase::Down,
         ""},
        {"1 touch move 3 @Stick", Kind::Touch, {}, "Stick", "", 0, 3, PointerPhase::Move, ""},
        {"1 touch up 0 7 8", Kind::Touch, {7, 8}, "", "", 0, 0, PointerPhase::Up, ""},
        {"1 dump out/state.txt", Kind::Dump, {}, "", "", 0, 0, PointerPhase::Down, "out/state.txt"},
        {"1 screenshot a.png", Kind::Screenshot, {}, "", "", 0, 0, PointerPhase::Down, "a.png"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(c.line, "ui.txt", script, error)) << c.line << error;
        const ScriptAction& a = script.Actions()[0];
        EXPECT_EQ(c.kind, a.kind) << c.line;
        EXPECT_EQ(c.a, a.a) << c.line;
        EXPECT_EQ(c.pathA, a.pathA) << c.line;
        EXPECT_EQ(c.pathB, a.pathB) << c.line;
        EXPECT_EQ(c.durationNs, a.durationNs) << c.line;
        EXPECT_EQ(c.pointerId, a.pointerId) << c.line;
        EXPECT_EQ(c.phase, a.phase) << c.line;
        EXPECT_EQ(c.name, a.name) << c.line;
    }
}

// A pad line reuses the fields of the pointer actions: the axis number goes into pointerId and the
// value into a.x.
TEST(InputScriptTest, PadLinesNameAnAxisAndItsValue) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("0 pad lefty -1\n0 pad rt 0.75\n1 pad rightx 0\n", "pad.txt",
                                   script, error))
        << error;
    const auto& actions = script.Actions();
    ASSERT_EQ(3u, actions.size());
    EXPECT_EQ(ScriptAction::Kind::Pad, actions[0].kind);
    EXPECT_EQ(static_cast<int>(GamepadAxis::LeftY), actions[0].pointerId);
    EXPECT_EQ(-1.0f, actions[0].a.x);
    EXPECT_EQ(static_cast<int>(GamepadAxis::RightTrigger), actions[1].pointerId);
    EXPECT_EQ(0.75f, actions[1].a.x);
    EXPECT_EQ(static_cast<int>(GamepadAxis::RightX), actions[2].pointerId);
    // The first two lines share time 0, which is allowed because times may repeat as long as they
    // do not go back; the third is at one second.
    EXPECT_EQ(1000000000, actions[2].timeNs);
}

// Comments and blank lines yield no action but still count as lines, so that the numbers in
// messages match what an editor shows.
TEST(InputScriptTest, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const char* text =
        "# a walk to the edge\n"
        "\n"
        "0 move 0 1\n"
        "   \t\n"
        "0 look 5 0   # same time, after the move\n"
        "#1 quit\n"
        "0.5 move 0 0";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "walk.txt", script, error)) << error;
    ASSERT_EQ(3u, script.Actions().size());
    EXPECT_EQ(3, script.Actions()[0].line);
    EXPECT_EQ(5, script.Actions()[1].line);
    EXPECT_EQ(7, script.Actions()[2].line);
    EXPECT_EQ(Kind::Look, script.Actions()[1].kind);
    EXPECT_EQ("walk.txt", script.Source());

    // Empty text is a valid script without actions, and parsing it replaces the three actions held
    // from before.
    EXPECT_TRUE(InputScript::Parse("", "empty.txt", script, error));
    EXPECT_TRUE(script.Actions().empty());
}

// Parsing is all or nothing: the first bad line fails the whole text, and the caller's script
// keeps both its old actions and its old source.
TEST(InputScriptTest, ABadLineIsNamedByFileAndLineAndChangesNothing) {
    const std::string time = " is not a time in seconds (0 to 1000000000)";
    struct Case {
        const char* text;
        std::string error;
    };
    const Case cases[] = {
        {"move 1 0", "walk.txt:1: \"move\"" + time},
        {"-1 quit", "walk.txt:1: \"-1\"" + time},
        {"nan quit", "walk.txt:1: \"nan\"" + time},
        {"1e10 quit", "walk.txt:1: \"1e10\"" + time},
        {"1s quit", "walk.txt:1: \"1s\"" + time},
        {"2", "walk.txt:1: 2 has no action after it"},
        {"1 jump",
         "walk.txt:1: unknown action \"jump\" (move, look, attack, key, tap, hold, drag, touch, "
         "pad, dump, screenshot or quit)"},
        {"1 Move 1 0",
         "walk.txt:1: unknown action \"Move\" (move, look, attack, key, tap, hold, drag, touch, "
         "pad, dump, screenshot or quit)"},
        {"1 move 1", "walk.txt:1: move takes <x> <y>"},
        {"1 move 1 2 3", "walk.txt:1: move takes <x> <y>"},
        {"1 move x 0", "walk.txt:1: \"x\" is not a number (move <x> <y>)"},
        {"1 look 1 inf", "walk.txt:1: \"inf\" is not a number (look <dx> <dy>)"},
        {"1 tap 1e39 0",
         "walk.txt:1: tap takes <point>: \"1e39\" is not a point (two numbers or @Widget/Path)"},
        {"1 tap 1",
         "walk.txt:1: tap takes <point>: \"1\" is not a point (two numbers or "
         "@Widget/Path)"},
        {"1 tap @", "walk.txt:1: tap takes <point>: \"@\" names no widget"},
        {"1 tap @A 2", "walk.txt:1: tap takes <point>: \"2\" is one word too many"},
        {"1 hold 5 5", "walk.txt:1: hold takes <point> <seconds>: the duration is missing"},
        {"1 touch press 0 1 1",
         "walk.txt:1: touch takes down|move|up <id> <point>: \"press\" is not down, up or move"},
        {"1 touch up 1.5 1 1",
         "walk.txt:1: touch takes down|move|up <id> <point>: the touch id "
         "is a whole number from 0 to 99"},
        {"1 dump", "walk.txt:1: dump takes <file>"},
        {"1 screenshot", "walk.txt:1: screenshot takes <file>"},
        {"1 attack", "walk.txt:1: attack takes down, up or tap"},
        {"1 attack hold", "walk.txt:1: attack takes down, up or tap, not \"hold\""},
        {"1 key", "walk.txt:1: key takes <name>"},
        {"1 key a b", "walk.txt:1: key takes <name>"},
        {"1 drag 0 0 1 1",
         "walk.txt:1: drag takes <point> <point> <seconds>: the duration is missing"},
        {"1 drag 0 0 1 1 -1",
         "walk.txt:1: drag takes <point> <point> <seconds>: \"-1\" is not a "
         "duration in seconds (0 to 1000000000)"},
        {"1 quit now", "walk.txt:1: quit takes nothing after it"},
        {"1 pad leftx", "walk.txt:1: pad takes leftx|lefty|rightx|righty|lt|rt <value>"},
        {"1 pad stick 1",
         "walk.txt:1: pad takes leftx|lefty|rightx|righty|lt|rt <value>: \"stick\" is no axis"},
        {"1 pad rt 1.5",
         "walk.txt:1: pad takes leftx|lefty|rightx|righty|lt|rt <value>: \"1.5\" is not from -1 "
         "to 1"},
        {"0 move 1 0\n# fine\n1 mvoe 0 0",
         "walk.txt:3: unknown action \"mvoe\" (move, look, attack, key, tap, hold, drag, touch, "
         "pad, dump, screenshot or quit)"},
        {"# order\n2 quit\n\n1.5 quit", "walk.txt:4: 1.5 is earlier than 2 on line 2"},
        {"0.3 quit\n0.29999999 quit", "walk.txt:2: 0.29999999 is earlier than 0.3 on line 1"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        // Fills the script with one known action first, so that a failed Parse which cleared or
        // partly filled it would show in the two checks at the end of the loop.
        ASSERT_TRUE(InputScript::Parse("7 quit", "before.txt", script, error));
        EXPECT_FALSE(InputScript::Parse(c.text, "walk.txt", script, error)) << c.text;
        EXPECT_EQ(c.error, error) << c.text;
        ASSERT_EQ(1u, script.Actions().size()) << c.text;
        EXPECT_EQ("before.txt", script.Source()) << c.text;
    }
}

TEST(InputScriptTest, LoadsAFileAndNamesItInErrors) {
    test::TempFolder folder;
    std::string path = (folder / "walk.txt").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "0 move 0 1\n1 quit\n";
    std::string bad = (folder / "bad.txt").string();
    std::ofstream(bad) << "0 move 0 1\n1 fly\n";

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(path, script, error)) << error;
    EXPECT_EQ(2u, script.Actions().size());
    EXPECT_EQ(path, script.Source());

    // Errors from Load start with the full path as it was passed in, just as Parse uses the name
    // given to it.
    EXPECT_FALSE(InputScript::Load(bad, script, error));
    EXPECT_EQ(bad +
                  ":2: unknown action \"fly\" (move, look, attack, key, tap, hold, drag, touch, "
                  "pad, dump, screenshot or quit)",
              error);

    std::string missing = (folder / "missing.txt").string();
    EXPECT_FALSE(InputScript::Load(missing, script, error));
    EXPECT_EQ("the script " + missing + " cannot be read: No such file or directory", error);
    // A directory is a case apart from a missing file: on Linux, opening one for reading can
    // succeed and only the read fails. Both expected texts end in the system's own wording for the
    // error.
    EXPECT_FALSE(InputScript::Load(folder.Path().string(), script, error));
    EXPECT_EQ("the script " + folder.Path().string() + " cannot be read: Is a directory", error);
    // After three failed loads the script still belongs to the one file that loaded.
    EXPECT_EQ(path, script.Source());
}

}  // namespace
}  // namespace tw
