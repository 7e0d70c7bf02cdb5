/*
 * Tests the Lua script host: how it builds call statements, how it runs a script from one wait to
 * the next, and how it reports errors. The fixture writes a script file, and native functions
 * called by the script record numbers in a shared list. A test loads the file, calls Update once
 * for each stretch up to a wait, and compares the marks and reports. Loading alone runs nothing,
 * so a script's functions exist only after the first Update.
 */
#include "tools/ScriptHost.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Turns a variable argument list into the va_list that BuildStatement takes. The compiler does not
// check the arguments against the format: %f needs a double, while %i and %s take text.
std::string Build(const char* name, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string statement = ScriptHost::BuildStatement(name, format, arguments);
    va_end(arguments);
    return statement;
}

TEST(ScriptStatementTest, CodesTakeTheirArgumentsAndCommasFollowAllButTheLastCharacter) {
    EXPECT_EQ(Build("Spin", "%f%s", 1.5, "fast"), "Spin(1.500000,fast)");
    EXPECT_EQ(Build("Spin", "%f %i", 2.0, "007"), "Spin(2.000000,7)");
    // An unknown code writes nothing and uses up no argument, but its comma stays, so 1.0 still
    // goes to the %f.
    EXPECT_EQ(Build("Spin", "%x%f", 1.0), "Spin(,1.000000)");
    // The number is read up to the first character that does not fit. The space after the code
    // makes the code no longer last, so a comma follows.
    EXPECT_EQ(Build("Spin", "%i ", "  -12abc"), "Spin(-12,)");
    EXPECT_EQ(Build("Spin", "%i", "none"), "Spin(0)");
    EXPECT_EQ(Build("Spin", ""), "Spin()");
    // A long number must not be cut: 301 digits, then 7 characters for the point and six decimals,
    // then the closing bracket.
    EXPECT_EQ(Build("Spin", "%f", 1e300).size(), std::string("Spin(").size() + 301 + 7 + 1);
}

TEST(ScriptStatementTest, OnlyTheExactWordTrueIsTrue) {
    EXPECT_TRUE(ScriptHost::IsTrue("true"));
    for (const char* text : {"True", "true ", "1", ""}) EXPECT_FALSE(ScriptHost::IsTrue(text)) << text;
}

// A host over a script file of the test's own, with natives that record what the script does.
class ScriptHostTest : public testing::Test {
protected:
    ScriptHostTest() {
        // The time stamp in the name keeps tests from sharing a script file.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path = (std::filesystem::temp_directory_path() / ("kexo_script_" + std::to_string(stamp) + ".lua")).string();
        // The natives capture nothing and reach the host and the marks through statics. These
        // outlive each test, so they are set afresh here.
        running = &host;
        marks.clear();
        host.SetReporter([this](const std::string& text) { reports.push_back(text); });
        host.RegisterFunction("Mark", [](lua_State*) {
            // The default of -1 makes a missing or unusable argument visible in the marks.
            marks.push_back(static_cast<int>(running->GetNumberArg(1, -1.0)));
            return 0;
        });
        // A native that yields must return what Yield gives it, since Lua acts on that return
        // value.
        host.RegisterFunction("Wait", [](lua_State*) { return running->Yield(); });
        host.RegisterFunction("Pick", [](lua_State*) {
            Vec3 v;
            running->GetVectorArg(v, 2);
            running->PushString(running->GetStringArg(1, "none").c_str());
            // Pushed in reverse order, so a script can tell that all three parts made the trip.
            // With the string that makes the 4 results returned.
            running->PushVector(v.z, v.y, v.x);
            return 4;
        });
    }
    ~ScriptHostTest() override {
        // The error code overload does not throw, which matters inside a destructor.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    void WriteScript(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    static ScriptHost* running;
    static std::vector<int> marks;
    std::string path;
    std::vector<std::string> reports;
    // Declared last and so destroyed first, while the report list its reporter writes to still
    // exists.
    ScriptHost host;
};

ScriptHost* ScriptHostTest::running = nullptr;
std::vector<int> ScriptHostTest::marks;

TEST_F(ScriptHostTest, EachUpdateRunsTheScriptToItsNextWaitAndAFinishedScriptOnlyReports) {
    WriteScript("Mark(1) Wait() Mark(2) Wait() Mark(3)");
    ASSERT_TRUE(host.LoadFile(path));
    EXPECT_TRUE(marks.empty());
    // Three updates run the three stretches; the fourth finds the script finished, adds no mark
    // and makes the only report.
    const std::vector<std::vector<int>> expected = {{1}, {1, 2}, {1, 2, 3}, {1, 2, 3}};
    for (const std::vector<int>& after : expected) {
        host.Update();
        EXPECT_EQ(marks, after);
        EXPECT_FALSE(host.IsRunning());
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], path + " - cannot resume dead coroutine\n");
}

TEST_F(ScriptHostTest, RestartRunsTheFileAgainFromItsFirstLine) {
    WriteScript("Mark(1) Wait() Mark(2) Wait() Mark(3)");
    ASSERT_TRUE(host.LoadFile(path));
    host.Update();
    host.Update();
    WriteScript("Mark(7) Wait() Mark(8)");
    // The file is read again, not just rewound: the mark is 7 from the new text, and the old
    // script's last stretch with 3 never runs.
    host.Restart();
    host.Update();
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 7}));
    host.Update();
    host.Restart();
    host.Update();
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 7, 8, 7}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScriptHostTest, ErrorsBecomeReportsAndTheHostGoesOn) {
    WriteScript("Mark(1) Wait() error('boom')");
    EXPECT_FALSE(host.LoadFile(path + ".missing"));
    EXPECT_FALSE(host.IsActive());
    ASSERT_TRUE(host.LoadFile(path));
    host.Update();
    host.Update();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].back(), '\n');
    EXPECT_NE(reports[0].find("missing"), std::string::npos);
    EXPECT_EQ(reports[1].rfind(path + " - ", 0), 0u);
    EXPECT_NE(reports[1].find("boom\n"), std::string::npos);

    WriteScript("Mark(");
    EXPECT_FALSE(host.LoadFile(path));
    // The text that failed to compile does not displace the earlier script, so a second mark of 1
    // follows.
    host.Restart();
    host.Update();  // the last chunk that compiled starts again
    EXPECT_EQ(marks, (std::vector<int>{1, 1}));
}

// Every error text must leave the stack, or each failure keeps a little more of Lua's memory.
TEST_F(ScriptHostTest, RepeatedErrorsLeaveNothingBehind) {
    // A full collection comes first, so the kilobytes recorded are memory still held and not
    // garbage.
    WriteScript("function Measure() collectgarbage('collect') Mark(collectgarbage('count')) end");
    ASSERT_TRUE(host.LoadFile(path));
    host.Update();
    const auto fail = [&](int times) {
        // Each round makes three reports: the missing file, the unknown function and the update of
        // a finished script. 10100 rounds give the 30300 expected below.
        for (int i = 0; i < times; ++i) {
            host.LoadFile(path + ".missing");
            ScriptHost::CallFunction(&host, "Nowhere", "%f", 1.0);
            host.Update();
        }
        ScriptHost::CallFunction(&host, "Measure", "");
    };
    // A first batch lets one-time allocations happen before the first measurement, so the
    // difference shows only what the 10000 failures kept.
    fail(100);
    fail(10000);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_LT(marks[1] - marks[0], 16) << "kilobytes kept by 10000 failures";
    EXPECT_EQ(reports.size(), 30300u);
    EXPECT_EQ(reports[1], path + " - Function not found, recheck please\n");
}

TEST_F(ScriptHostTest, CallFunctionPassesArgumentsAndRunsNothingWhileInactive) {
    WriteScript("function Sum(a, b) Mark(a + b) end");
    // No script is loaded yet, so the call neither marks nor reports anything.
    ScriptHost::CallFunction(&host, "Mark", "%f", 4.0);
    EXPECT_TRUE(marks.empty());
    ASSERT_TRUE(host.LoadFile(path));
    host.Update();
    ScriptHost::CallFunction(&host, "Sum", "%f%i", 1.0, "41");
    // The trailing space leaves a comma before the bracket, which Lua does not accept, and this is
    // reported in the same words as an unknown function.
    ScriptHost::CallFunction(&host, "Sum", "%f ", 1.0);
    EXPECT_EQ(marks, (std::vector<int>{42}));
    EXPECT_EQ(reports, (std::vector<std::string>{path + " - Function not found, recheck please\n"}));
}

TEST_F(ScriptHostTest, NativesReadArgumentsWithDefaultsAndPushResults) {
    // The vector reads as (1, 2, 0), its missing part being 0, and comes back reversed as 0, 2, 1,
    // which gives 0 + 20 + 1 = 21.
    WriteScript("local s, x, y, z = Pick('hi', 1, 2) Mark(x * 100 + y * 10 + z)\n"
                "s = Pick() Mark(s == 'none' and 1 or 0)\n"
                "Mark({})");
    ASSERT_TRUE(host.LoadFile(path));
    host.Update();
    EXPECT_EQ(marks, (std::vector<int>{21, 1, -1}));
    // Outside a running script there is nothing to suspend, and Yield returns 0.
    EXPECT_EQ(host.Yield(), 0);
}

// Natives called inside coroutines the script makes read, push and yield on those coroutines; only
// a call on the script's own coroutine suspends the script.
TEST_F(ScriptHostTest, NativesWorkOnTheCoroutineThatCallsThem) {
    // The first Wait suspends only the inner coroutine, so 2 is marked before 3 within one update.
    // The loop then makes 10000 short-lived coroutines whose third vector part, 7, comes back
    // first, so the average is 7 only if each call read its own arguments.
    WriteScript("local inner = coroutine.wrap(function() Mark(1) Wait() Mark(3) end)\n"
                "inner() Mark(2) inner()\n"
                "local sum = 0\n"
                "for i = 1, 10000 do\n"
                "  sum = sum + coroutine.wrap(function() local s, x = Pick('a', 1, 2, 7) return x end)()\n"
                "end\n"
                "Mark(sum / 10000)\n"
                "Wait() Mark(5)");
    ASSERT_TRUE(host.LoadFile(path));
    host.Update();
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 7}));
    EXPECT_TRUE(reports.empty()) << reports.front();
    host.Update();
    EXPECT_EQ(marks.back(), 5);
    EXPECT_EQ(host.Yield(), 0);
}

// A script that never waits ends with an error at its budget, however it hides the loop, and the
// host runs the next script as before.
TEST_F(ScriptHostTest, AScriptThatNeverWaitsEndsWithAnErrorAndTheHostGoesOn) {
    // Each script waits once, so the first update passes and the second meets the endless part.
    // The variants would slip past simpler limits: pcall catches the error and loops on, a
    // coroutine runs on a state of its own, and a tail call repeats without a loop or a growing
    // stack.
    const char* const loops[] = {
        "Mark(1) Wait() while true do end",
        "Mark(1) Wait() while true do pcall(function() while true do end end) end",
        "Mark(1) Wait() coroutine.wrap(function() while true do end end)()",
        "Mark(1) Wait() local function f() return f() end f()",
        "function Spin() while true do end end Mark(1) Wait() Spin()",
    };
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        // Both lists are shared by all the cases, so each case starts with them empty.
        marks.clear();
        reports.clear();
        WriteScript(loop);
        ASSERT_TRUE(host.LoadFile(path));
        host.Update();
        host.Update();
        EXPECT_FALSE(host.IsRunning());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].rfind(path + " - ", 0), 0u);
        EXPECT_NE(reports[0].find("instructions without waiting\n"), std::string::npos) << reports[0];

        WriteScript("Mark(2) Wait() Mark(3)");
        host.Restart();
        host.Update();
        host.Update();
        // The 1 comes from the endless script's first stretch, the 2 and 3 from the script that
        // replaced it.
        EXPECT_EQ(marks, (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(ScriptHostTest, AFunctionTheGameCallsThatNeverReturnsEndsWithAnError) {
    WriteScript("function Spin() while true do end end function Sum(a, b) Mark(a + b) end");
    ASSERT_TRUE(host.LoadFile(path));
    host.Update();
    ScriptHost::CallFunction(&host, "Spin", "");
    ScriptHost::CallFunction(&host, "Sum", "%f%f", 1.0, 2.0);
    EXPECT_EQ(marks, (std::vector<int>{3}));
    // The call that was cut off gets the same report as an unknown function, and the call to Sum
    // after it still works.
    EXPECT_EQ(reports, (std::vector<std::string>{path + " - Function not found, recheck please\n"}));
}

// The budget is per resume: a script that works a while before each wait runs on for good.
TEST_F(ScriptHostTest, WorkSpreadOverManyWaitsStaysWithinTheBudget) {
    // 50 updates make 15,000,000 passes in all, so a budget that was never refilled would have to
    // allow for the sum and not just for 300,000 at a time.
    WriteScript("local n = 0 while true do for i = 1, 300000 do n = n + 1 end Mark(n / 300000) Wait() end");
    ASSERT_TRUE(host.LoadFile(path));
    for (int update = 0; update < 50; ++update) host.Update();
    EXPECT_EQ(marks.size(), 50u);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
