// A script cannot hang or crash the service: runs stop at a statement bound,
// deep recursion and deep nesting end with errors, and runaway text fails.
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace scripttest;

// Gives the message of the TScriptError that ends the run, or "no error"; any other exception
// fails the test.
std::string ErrorOf(const std::string& source, std::uint64_t limit = TScriptProgram::DefaultStatementLimit) {
    try {
        RunScript(source, StandardRegistry(), limit);
    } catch (const TScriptError& e) {
        return e.Message();
    }
    return "no error";
}

TEST(ScriptRunBounds, EndlessLoopsStopAtTheStatementBound) {
    const char* loops[] = {
        "begin\n while True do ;\nend",
        "begin\n repeat until False\nend",
        "var i: Integer;\nbegin\n while True do i := i + 1\nend",
        // try/except cannot swallow the stop.
        "begin\n while True do try Log(1 div 0) except end\nend",
        // nor can finally keep it running.
        "procedure P; begin try P finally P end end;\nbegin P end",
    };
    for (const char* source : loops) {
        SCOPED_TRACE(source);
        std::string error = ErrorOf(source, 100000);
        // The plain loops reach the bound of 100000 statements; the recursive P may run out of
        // stack first.
        EXPECT_TRUE(error.find("Script stopped after 100000 statements") != std::string::npos ||
                    error.find("Stack overflow") != std::string::npos)
            << error;
    }
    // 1000 iterations under a bound of 500 stop inside the loop and name the script's third line,
    // where it ran out; 100 iterations finish within the bound.
    EXPECT_EQ(ErrorOf("var i: Integer;\nbegin\n for i := 1 to 1000 do ;\nend", 500),
              "Line 3: Script stopped after 500 statements");
    EXPECT_EQ(ErrorOf("var i: Integer;\nbegin\n for i := 1 to 100 do ;\nend", 500), "no error");
}

// F recurses with n + 1 and never returns, so only the stack bound ends it.
TEST(ScriptRunBounds, DeepRecursionIsAnError) {
    // On the function's block or on its statement, as the stack runs out.
    const std::string error =
        ErrorOf("function F(n: Integer): Integer;\nbegin\n Result := F(n + 1)\nend;\nbegin F(0) end");
    EXPECT_TRUE(error == "Line 2: Stack overflow" || error == "Line 3: Stack overflow") << error;
}

// F's call sits inside twenty extra blocks and a try/finally, so each of its levels nests deeper
// than G's; F must still reach 1000 levels and G 5000.
TEST(ScriptRunBounds, RecursionGoesAThousandLevelsDeepThroughNestedBlocks) {
    std::string nested = "function F(n: Integer): Integer;\nbegin ";
    // Both loops run twenty times so every begin opened here meets an end below.
    for (int i = 0; i < 20; ++i)
        nested += "begin ";
    nested += "if n = 0 then Result := 0 else begin try Result := F(n - 1) + 1 finally end end";
    for (int i = 0; i < 20; ++i)
        nested += " end";
    nested += " end;\nfunction G(n: Integer): Integer; begin if n = 0 then Result := 0 else Result := G(n - 1) + 1 end;\n"
              "begin Log(F(1000)); Log(G(5000)) end";
    EXPECT_EQ(LogOf(nested), "1000|5000");
}

TEST(ScriptRunBounds, RunningOutOfStackIsAnExceptionTheScriptCatches) {
    // P counts levels in depth before recursing, F lengthens its argument on each level, and Q's
    // finally adds to depth on each level as the overflow unwinds.
    const std::string endless = "var depth: Integer;\n"
                                "procedure P; begin depth := depth + 1; P end;\n"
                                "function F(s: string): string; begin Result := F(s + 'x') end;\n"
                                "procedure Q; begin try Q finally depth := depth + 1 end end;\n";
    const std::pair<const char*, const char*> cases[] = {
        // caught by its class, and the script goes on
        {"begin try P except on E: EStackOverflow do Log(E.ClassName + ': ' + E.Message) end; "
         "Log(depth > 1000); Log('goes on') end",
         "EStackOverflow: Stack overflow|True|goes on"},
        // caught as any exception, and again
        {"var i: Integer; begin for i := 1 to 2 do try F('') except on E: Exception do Log(E is EExternal) end end",
         "True|True"},
        // finally blocks run on the way out
        {"begin try Q except Log(depth > 1000) end end", "True"},
    };
    // Each case runs the shared declarations with its own main block as a separate script.
    for (const auto& [body, expected] : cases) {
        SCOPED_TRACE(body);
        EXPECT_EQ(LogOf(endless + body), expected);
    }
}

TEST(ScriptRunBounds, DeepNestingIsASyntaxErrorNotACrash) {
    // 5000 nested parentheses must give a parse message, not a crash.
    std::string parens = "begin Log(" + std::string(5000, '(') + "1" + std::string(5000, ')') + ") end";
    EXPECT_NE(ErrorOf(parens).find("nested too deeply"), std::string::npos);
    std::string blocks;
    for (int i = 0; i < 3000; ++i)
        blocks += "begin ";
    for (int i = 0; i < 3000; ++i)
        blocks += "end ";
    EXPECT_NE(ErrorOf(blocks).find("nested too deeply"), std::string::npos);
    // A flat chain of 5000 additions is refused too, with its own message.
    std::string chain = "begin Log(1";
    for (int i = 0; i < 5000; ++i)
        chain += "+1";
    chain += ") end";
    EXPECT_NE(ErrorOf(chain).find("Expression too complex"), std::string::npos);
    // Each else holds the next if, so 1000 of them nest 1000 deep.
    std::string elseIfs = "var i: Integer; begin ";
    for (int i = 0; i < 1000; ++i)
        elseIfs += "if i = " + std::to_string(i) + " then Log(1) else ";
    elseIfs += "Log(2) end";
    EXPECT_NE(ErrorOf(elseIfs).find("nested too deeply"), std::string::npos);
}

TEST(ScriptRunBounds, RunawayTextFails) {
    // s doubles on each pass, over a thousand million characters after 30 passes, and the run
    // fails on the script's third line before any statement bound stops it.
    EXPECT_EQ(ErrorOf("var s: string;\nbegin s := 'x';\n while True do s := s + s\nend"),
              "Line 3: Out of memory");
}

// One count covers the items of every live array, nested arrays and static rows included: 1000000
// items fit, alone, as 1000 rows of 1000 or grown in 1000 steps, while a second row of 1000000,
// 2000 rows of 1000, or a 600000-item copy beside its 600000-item source are refused.
TEST(ScriptRunBounds, ArrayItemsAreCountedAcrossNestedArrays) {
    // Arrays cut to length 0 give their items back, so five rounds of 1000000 still leave room for
    // 900000.
    RunCases({
        {"an array of arrays grown row by row",
         "var a: array of array of Integer; i, done: Integer;\n"
         "begin SetLength(a, 8); try for i := 0 to 7 do begin SetLength(a[i], 1000000); done := done + 1 end "
         "except on E: EOutOfMemory do Log(E.Message) end; Log(done) end",
         "Out of memory|1"},
        {"rows of static arrays", "type TRow = array[1..1000] of Integer; var a: array of TRow;\n"
         "begin try SetLength(a, 2000) except on E: EOutOfMemory do Log('refused') end; SetLength(a, 1000); "
         "Log(Length(a) * High(a[0])) end",
         "refused|1000000"},
        {"one array grown step by step up to the bound",
         "var a: array of Integer; i: Integer; begin for i := 1 to 1000 do SetLength(a, i * 1000); a[999999] := 7; "
         "Log(Length(a)); Log(a[999999]) end",
         "1000000|7"},
        {"arrays that are gone no longer count",
         "var a: array of Integer; b: array of string; k: Integer;\n"
         "begin for k := 1 to 5 do begin SetLength(a, 1000000); SetLength(a, 0) end; SetLength(b, 900000); "
         "Log(Length(b)) end",
         "900000"},
        {"a shared array counts once; a copy of it counts again",
         "var a, b, c: array of Integer; begin SetLength(a, 600000); b := a; Log(Length(b)); "
         "try c := Copy(a, 0, 600000); SetLength(c, 600000); c[0] := 1 except on E: Exception do Log(E.ClassName) end end",
         "600000|EOutOfMemory"},
        {"a long chain of nested arrays ends without recursing",
         "var n, b: array of Variant; i: Integer;\n"
         "begin for i := 1 to 300000 do begin SetLength(n, 1); n[0] := b; b := n end; Log(Length(b[0][0])) end",
         "1"},
    });
}

// Three runs from one compiled form must each log 1 and a; values carried from run to run would
// reach 3 and aaa by the last one.
TEST(ScriptRunBounds, ACompiledProgramRunsAgainWithFreshVariables) {
    TCompiledScript compiled = TScriptProgram::Compile(
        "var n: Integer; s: string; begin n := n + 1; s := s + 'a'; Log(n); Log(s) end", StandardRegistry());
    for (int run = 0; run < 3; ++run) {
        std::vector<std::string> log;
        TScriptProgram program(StandardRegistry());
        program.SetCompiled(compiled);
        // The handler marks every name as handled by setting done, and records only Log's first
        // argument, the name matched without regard to case.
        program.OnGetValue = [&log](TScriptProgram&, const std::string& name, TVariant& value,
                                    std::span<TVariant> args, bool& done) {
            done = true;
            if (core::SameText(name, "Log"))
                log.push_back(args[0].AsText());
        };
        program.Run();
        EXPECT_EQ(log, (std::vector<std::string>{"1", "a"}));
    }
}

} // namespace
