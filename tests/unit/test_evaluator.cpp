/*
 * Checks EvaluateExpression, which takes the text of an expression or small script and returns a
 * double. Errors have no channel of their own: text that cannot be compiled, a result that is not
 * a number and a script stopped at a limit all come back as NaN. The tables cover ordinary values,
 * faulty texts and scripts that would run too long or take too much memory. The single tests after
 * them check that one call leaves nothing behind for the next.
 */
#include "calc/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
struct ValueCase
{
    const char* expression;
    double value;
};

class EvaluatorValues : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(EvaluatorValues, GivesTheValue)
{
    // The comparison allows a few units in the last place, and equal infinities pass.
    EXPECT_DOUBLE_EQ(EvaluateExpression(GetParam().expression), GetParam().value) << GetParam().expression;
}

const double kInf = std::numeric_limits<double>::infinity();

// Names are read without regard to case, and dividing by zero gives infinity, not an error. The
// first loop adds 0 to 999, which is 499500. In the last row a single initial value fills just the
// first element, so v[0] + v[99999] is 1 + 0.
INSTANTIATE_TEST_SUITE_P(
    Table, EvaluatorValues,
    ::testing::Values(ValueCase{"1+2", 3}, ValueCase{"2 * pi", 6.283185307179586}, ValueCase{"PI * 2", 6.283185307179586},
                      ValueCase{"epsilon", 1e-10}, ValueCase{"inf", kInf}, ValueCase{"-inf", -kInf},
                      ValueCase{"1 / 0", kInf}, ValueCase{"2^10", 1024}, ValueCase{"ABS(-3)", 3},
                      ValueCase{"atan2(1.0, 1.0) * 4", 3.141592653589793}, ValueCase{"max(1, 5, 3)", 5},
                      ValueCase{"var x := 3; x * x", 9},
                      ValueCase{"var s := 0; for (var i := 0; i < 1000; i += 1) { s += i }; s", 499500},
                      ValueCase{"var s := 0; for (var i := 0; i < 100; i += 1) { for (var j := 0; j < 100; j += 1) "
                                "{ s += 1 } }; s",
                                10000},
                      ValueCase{"var i := 0; while (i < 50) { i += 1 }; i", 50},
                      ValueCase{"var v[3] := {1, 2, 3}; sum(v)", 6}, ValueCase{"var v[100000] := {1}; v[0] + v[99999]", 1}));

class EvaluatorNaN : public ::testing::TestWithParam<const char*>
{
};

TEST_P(EvaluatorNaN, YieldsNaN)
{
    // NaN is not equal even to itself, so an ordinary comparison could not pass.
    EXPECT_TRUE(std::isnan(EvaluateExpression(GetParam()))) << GetParam();
}

// "0 / 0" is a valid text whose result is NaN, so a caller cannot tell it from the syntax errors
// beside it.
INSTANTIATE_TEST_SUITE_P(Table, EvaluatorNaN,
                         ::testing::Values("", "0 / 0", "x + 1", "1 +", "((1)", "atan2(1.1)", "'abc'",
                                           "\"abc\" + 1", "sin(", "1 2", "\xff\xfe", "var v[0] := {1}; v[0]"));

TEST(Evaluator, TwoCallsAreIndependent)
{
    EXPECT_DOUBLE_EQ(EvaluateExpression("var y := 7; y"), 7);
    // The variable of the first call is gone, so the name is unknown here.
    EXPECT_TRUE(std::isnan(EvaluateExpression("y")));
}

// Lines that would otherwise freeze the program for minutes or exhaust its memory.
class EvaluatorBounds : public ::testing::TestWithParam<const char*>
{
};

TEST_P(EvaluatorBounds, StopsWithNaN)
{
    // The call also has to return soon; nothing in the test interrupts it, so a missing limit
    // shows up as a hang.
    EXPECT_TRUE(std::isnan(EvaluateExpression(GetParam()))) << GetParam();
}

// Time and memory are both tried. A vector of 1500000000 doubles would need 12 GB. The row with
// sum(v) makes one turn of the loop cost a million additions, so turns alone do not measure the
// work. The last row hides a huge vector inside the size of a small one.
INSTANTIATE_TEST_SUITE_P(
    Table, EvaluatorBounds,
    ::testing::Values("for (var i := 0; i < 1e12; i += 1) {}", "var v[1500000000] := {1}; v[0]",
                      "var v[2e7]; v[0]", "var a[6e6]; var b[6e6]; a[0] + b[0]",
                      "while (true) {}", "repeat 1; until (false)",
                      "for (var i := 0; i < 1e6; i += 1) { for (var j := 0; j < 1e6; j += 1) {} }",
                      "var v[1e6] := {1}; var s := 0; for (var i := 0; i < 1e9; i += 1) { s += sum(v) }; s",
                      "var v[var w[1e9]; 3]; 1"));

TEST(Evaluator, WorksAgainAfterAStoppedLoop)
{
    // Hitting the limit must not use up anything that the next call needs.
    EXPECT_TRUE(std::isnan(EvaluateExpression("while (true) {}")));
    EXPECT_DOUBLE_EQ(EvaluateExpression("var s := 0; for (var i := 0; i < 10; i += 1) { s += 1 }; s"), 10);
}

// Each vector size is evaluated on its own before the text is compiled; texts full of
// them, nested or looping, must be refused rather than checked for a long time.
TEST(Evaluator, VectorSizesBeyondTheBudgetGiveNaN)
{
    // Each piece nests five declarations, and pieces are added until the text has at least 4096
    // characters.
    std::string nested;
    while (nested.size() < 4096)
        nested += "var a[var b[var c[var d[var e[1];1];1];1];1]; ";
    std::string looping;
    std::string many;
    // 65 sizes are one more than the 64 that the next test expects to work. The number in each
    // name keeps them distinct, so a repeated name cannot be the cause of the NaN.
    for (int i = 0; i < 65; ++i)
    {
        looping += "var l" + std::to_string(i) + "[while (true) {}; 1]; ";
        many += "var m" + std::to_string(i) + "[1]; ";
    }
    // The refused size sits two levels deep, and its refusal must reach the whole text, which
    // otherwise ends in a plain 1.
    const std::string refusedInside = "var a[var b[var c[1e308]; 1]; 1]; 1";
    for (const std::string& text : {nested + "1", looping + "1", many + "1", refusedInside})
        EXPECT_TRUE(std::isnan(EvaluateExpression(text))) << text.substr(0, 60);
}

TEST(Evaluator, VectorSizesWithinTheBudgetAreEvaluated)
{
    std::string text;
    for (int i = 0; i < 64; ++i)
        text += "var m" + std::to_string(i) + "[2] := {" + std::to_string(i) + "}; ";
    // Element 0 of each vector holds the vector's own number, so the sum is 63 + 1.
    EXPECT_DOUBLE_EQ(EvaluateExpression(text + "m63[0] + m1[0]"), 64);
}

TEST(Evaluator, DeeplyNestedAndLongTextsFinish)
{
    // Nesting this deep is refused although the value would be 1, while the long flat sum below is
    // evaluated in full.
    EXPECT_TRUE(std::isnan(EvaluateExpression(std::string(100000, '(') + "1" + std::string(100000, ')'))));
    std::string sum = "1";
    for (int i = 0; i < 20000; ++i)
        sum += "+1";
    EXPECT_DOUBLE_EQ(EvaluateExpression(sum), 20001);
}
}
