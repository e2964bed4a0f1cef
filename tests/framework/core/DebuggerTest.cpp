/*
 * Checks the Debugger assertion helpers in their two styles: Assert logs an error and returns the
 * condition, while AssertE and ValidValueE raise a DebuggerException carrying the formatted
 * message. The log tests read a LogCapture, and the raising tests go through RaisedText, which
 * turns an exception into a string that can be compared. The ValidValueE tests cover texts, raw
 * and shared pointers, optionals and weak engine handles.
 */
#include "framework/core/Debugger.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Object.h"

namespace Skerrow {
namespace {

// Only DebuggerException is turned into text. Another exception type escapes to the test framework
// and fails the test, so a wrong type cannot pass as a right message.
template <class F>
std::string RaisedText(F&& f) {
    try {
        f();
    } catch (const DebuggerException& e) {
        return e.what();
    }
    // This marker matches no expected message, so a call that raises nothing fails the comparison
    // and shows why.
    return "<nothing raised>";
}

TEST(DebuggerTest, AssertLogsOnlyWhenFalseAndReturnsTheCondition) {
    tw::LogCapture log;
    EXPECT_TRUE(Debugger::Assert(true, "never {0}", 1));
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_FALSE(Debugger::Assert(false, "道具移除错误 Item(Id:{0}, Num:{1})", 30001, 2));
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error, "道具移除错误 Item(Id:30001, Num:2)"));
}

TEST(DebuggerTest, AssertERaisesTheFormattedText) {
    EXPECT_NO_THROW(Debugger::AssertE(true, "fine"));
    EXPECT_EQ("Invalid Constructor Foo 2", RaisedText([] {
                  Debugger::AssertE(false, "Invalid Constructor {0} {1}", "Foo", 2);
              }));
    // The exception is an ordinary runtime error for generic handlers.
    EXPECT_THROW(Debugger::AssertE(false, "x"), std::runtime_error);
}

TEST(DebuggerTest, ValidValueERaisesForMissingTexts) {
    const char* nullText = nullptr;
    EXPECT_EQ("TypeSearchBase.GetTypes => rType is empty!", RaisedText([] {
                  Debugger::ValidValueE("", "TypeSearchBase.GetTypes => rType is empty!");
              }));
    EXPECT_EQ("null 1", RaisedText([&] { Debugger::ValidValueE(nullText, "null {0}", 1); }));
    EXPECT_EQ("str", RaisedText([] { Debugger::ValidValueE(std::string(), "str"); }));
    EXPECT_NO_THROW(Debugger::ValidValueE("a", "x"));
    EXPECT_NO_THROW(Debugger::ValidValueE(std::string("Skerrow.Module"), "x"));
}

TEST(DebuggerTest, ValidValueERaisesForMissingObjects) {
    int value = 3;
    int* none = nullptr;
    EXPECT_NO_THROW(Debugger::ValidValueE(&value, "x"));
    EXPECT_EQ("ptr", RaisedText([&] { Debugger::ValidValueE(none, "ptr"); }));
    EXPECT_EQ("shared",
              RaisedText([] { Debugger::ValidValueE(std::shared_ptr<int>(), "shared"); }));
    EXPECT_EQ("opt", RaisedText([] { Debugger::ValidValueE(std::optional<int>(), "opt"); }));
    // An optional holding 0 is present: what counts is whether it holds a value, not whether that
    // value is zero.
    EXPECT_NO_THROW(Debugger::ValidValueE(std::optional<int>(0), "x"));

    // A weak handle of a destroyed engine object counts as missing.
    struct Probe : tw::Object {
        void Kill() { MarkDestroyed(); }
    } probe;
    tw::Ref<Probe> handle(&probe);
    EXPECT_NO_THROW(Debugger::ValidValueE(handle, "x"));
    probe.Kill();
    EXPECT_EQ("dead Probe",
              RaisedText([&] { Debugger::ValidValueE(handle, "dead {0}", "Probe"); }));
}

}  // namespace
}  // namespace Skerrow
