#include "script/code_generator.h"
#include "script/script_fixture.h"

namespace apsis {
namespace {

using testing::StartsWith;

std::string repeated(std::string_view text, int times) {
    std::string result;
    while (times-- > 0) result += text;
    return result;
}

TEST(Compiler, EmitsExactWords) {
    const std::pair<const char*, const char*> cases[] = {
        {" // nothing", ""},
        {"x = -1 + 2;", "LIT 1 LIT 2 ADD NEG LIT x PUT"},
        {"y = i++;", "VAL i DUP LIT 1 ADD LIT i PUT LIT y PUT"},
        {"y = --i;", "VAL i LIT 1 SUB DUP LIT i PUT LIT y PUT"},
        {"a[0] = 5;", "LIT 5 VAL a LIT 0 PUTINDEX"},
        {"a.b.c += 2;", "VAL a LIT b GETINDEX LIT c GETINDEX LIT 2 ADD VAL a LIT b GETINDEX LIT c PUTINDEX"},
        {"f(g(1), [2]);", "VAL f MARK VAL g MARK LIT 1 ARRAY CALL MARK LIT 2 ARRAY ARRAY CALL"},
        {"x = {k: new D(1)};", "MARK LIT k LIT D MARK LIT 1 ARRAY NATIVE_NEW HASH LIT x PUT"},
        {"var x, y = true;", "LIT x LIT true LIT y PUT"},
        {"await f();", "MARK VAL f MARK ARRAY CALL AWAIT CLEARTOMARK"},
        {"if (n > 1) { x = n; } else { x = 0; };",
         "VAL n LIT 1 GT JUMPFALSE 7 VAL n LIT x PUT JUMP 5 LIT 0 LIT x PUT"},
        {"while (i < 3) { i += 1; };", "VAL i LIT 3 LT JUMPFALSE 10 VAL i LIT 1 ADD LIT i PUT JUMP -17"},
        {"for (a; b; c) { return; };", "VAL a VAL b JUMPFALSE 5 RETURN VAL c JUMP -9"},
    };
    for (const auto& [source, words] : cases)
        EXPECT_EQ(Parser().parse(source).codegen_string(), words) << source;
}

TEST(Compiler, NestsBodiesAndRightSides) {
    Parser parser;
    EXPECT_EQ(parser.parse("function f(a) { var t, u; return a || 1; };").dbg_codegen_string(),
              "LIT string:f MARK LIT string:a ARRAY LIT [ LIT string:u LOCAL LIT string:t LOCAL LIT string:t "
              "LIT string:u VAL a LIT [ LIT number:1 ] OR RETURN ] CLOSURE DROP");

    parser.codegen("x = function () {};");
    EXPECT_EQ(
        parser.codegen("x = function () {};")->toList(),
        Value::list({"LIT", "anon1", "MARK", "ARRAY", "LIT", Value::list(), "CLOSURE", "LIT", "x", "PUT"}));
    EXPECT_EQ(parser.parse("f(a[1], -2);").dump_ast(), "[ ( CALL f [ ( ARRAY a 1 ) , ( - 2 ) ] ) ]");
    EXPECT_THROW(CodeGenerator::codegen_block({}), ScriptError);
}

TEST(Compiler, QuotesTheOffendingLineInUnits) {
    ScriptFixture script;
    EXPECT_EQ(script.failureOf("a = 'Ж';\nb = 'Ю' + ;\nc = 1;\nd = 2;"),
              "SyntaxError: Unexpected ; token:  ``;'' at char:19-20 || line: \nb = 'Ю' + ;");
    EXPECT_THAT(script.traced,
                testing::ElementsAre("a = 'Ж';\nb = 'Ю' + \x1b[1;31m\x1b[7m;\x1b[1;0m\nc = 1;"));
    EXPECT_EQ(script.failureOf("a = 1;\nb = 2"), "Error: missing a semicolon near a = 1;");
}

TEST(Compiler, BoundsNestingAndRecovers) {
    constexpr int kDepth = 20'000;
    ScriptFixture script;
    for (const std::string& source :
         {"x = " + repeated("(", kDepth), repeated("{", kDepth), "x = 1" + repeated(" + 1", kDepth) + ";",
          repeated("if (a) {} else ", kDepth), repeated("await ", kDepth)}) {
        EXPECT_THAT(script.failureOf(source), StartsWith("SyntaxError: Script is nested too deeply"));
    }
    EXPECT_EQ(script.failureOf("x = " + repeated("(", 100) + "1" + repeated(" + 1)", 100) + ";"), "");
    EXPECT_EQ(script.tavi.vm->global("x"), Value(101));
}

}  // namespace
}  // namespace apsis
