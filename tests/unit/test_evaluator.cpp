/*
 * Runs calculator texts through EvaluateExpression and compares the number that comes back with
 * the expected one. Text that fails to parse, breaks a limit or has no numeric result is expected
 * as NaN, so failure and 0/0 look alike to a caller. The parameterised suites hold plain values
 * and refused texts; the later tests pin down precision beyond double, limits on loops, vectors
 * and nesting, and the optional second argument that supplies `ans`. Limits are tested from both
 * sides where a text just inside them is cheap to run.
 */
#include "calc/evaluator.h"
#include "calc/renderings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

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
    // The macro narrows both sides to double and accepts a few units in the last place, so this
    // suite cannot notice lost extended precision; ExpectExactValues does that.
    EXPECT_DOUBLE_EQ(EvaluateExpression(GetParam().expression), GetParam().value) << GetParam().expression;
}

const double kInf = std::numeric_limits<double>::infinity();

// The loop rows also prove that ordinary work stays under the loop limit: adding 0 to 999 gives
// 999 * 1000 / 2 = 499500, and the nested pair runs 100 * 100 = 10000 times. In the last row only
// v[0] is listed, so a sum of 1 requires v[99999] to start at zero.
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
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(EvaluateExpression(GetParam()))) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Table, EvaluatorNaN,
                         ::testing::Values("", "0 / 0", "x + 1", "1 +", "((1)", "atan2(1.1)", "'abc'",
                                           "\"abc\" + 1", "sin(", "1 2", "\xff\xfe", "var v[0] := {1}; v[0]"));

TEST(Evaluator, TwoCallsAreIndependent)
{
    // The first call declares y; the second must not find it, so no variable may outlive its call.
    EXPECT_DOUBLE_EQ(EvaluateExpression("var y := 7; y"), 7);
    EXPECT_TRUE(std::isnan(EvaluateExpression("y")));
}

// Lines that would otherwise freeze the program for minutes or exhaust its memory.
class EvaluatorBounds : public ::testing::TestWithParam<const char*>
{
};

TEST_P(EvaluatorBounds, StopsWithNaN)
{
    EXPECT_TRUE(std::isnan(EvaluateExpression(GetParam()))) << GetParam();
}

// A missing limit shows up here as a hang or exhausted memory rather than a failed comparison. In
// the nested loops each count is just 1e6 but the product is 1e12, so limiting every loop
// separately at a million would not do. The sum(v) row has a vector that fits, leaving the
// repeated work to be stopped. In the last row the size comes out as 3, but computing it declares
// a vector of 1e9.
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
    // Being stopped must not leave a spent budget or a stop flag behind for the next call.
    EXPECT_TRUE(std::isnan(EvaluateExpression("while (true) {}")));
    EXPECT_DOUBLE_EQ(EvaluateExpression("var s := 0; for (var i := 0; i < 10; i += 1) { s += 1 }; s"), 10);
}

// Each vector size is evaluated on its own before the text is compiled; texts full of
// them, nested or looping, must be refused rather than checked for a long time.
TEST(Evaluator, VectorSizesBeyondTheBudgetGiveNaN)
{
    // One piece is 46 characters with five sizes inside one another, so the loop ends after 90
    // pieces, at 4140 characters and 450 sizes.
    std::string nested;
    while (nested.size() < 4096)
        nested += "var a[var b[var c[var d[var e[1];1];1];1];1]; ";
    std::string looping;
    std::string many;
    // 65 is one more than the 64 sizes accepted in the next test. The index keeps the names
    // distinct, so a repeated declaration cannot be what causes the NaN.
    for (int i = 0; i < 65; ++i)
    {
        looping += "var l" + std::to_string(i) + "[while (true) {}; 1]; ";
        many += "var m" + std::to_string(i) + "[1]; ";
    }
    // Both outer sizes are a harmless 1, so the refusal of the innermost one has to carry outwards
    // through two levels.
    const std::string refusedInside = "var a[var b[var c[1e308]; 1]; 1]; 1";
    // The trailing 1 would be the result if a text were accepted, which makes NaN proof of
    // refusal.
    for (const std::string& text : {nested + "1", looping + "1", many + "1", refusedInside})
        EXPECT_TRUE(std::isnan(EvaluateExpression(text))) << text.substr(0, 60);
}

TEST(Evaluator, VectorSizesWithinTheBudgetAreEvaluated)
{
    // Every vector stores its own index in element 0, so m63[0] + m1[0] is 63 + 1 = 64 only if the
    // sizes and initialisers stay matched up.
    std::string text;
    for (int i = 0; i < 64; ++i)
        text += "var m" + std::to_string(i) + "[2] := {" + std::to_string(i) + "}; ";
    EXPECT_DOUBLE_EQ(EvaluateExpression(text + "m63[0] + m1[0]"), 64);
}

TEST(Evaluator, DeeplyNestedAndLongTextsFinish)
{
    // Depth is refused while length is not: 100000 open parentheses give NaN instead of exhausting
    // the stack, yet the flat sum below, with 20000 additions, still yields its value.
    EXPECT_TRUE(std::isnan(EvaluateExpression(std::string(100000, '(') + "1" + std::string(100000, ')'))));
    std::string sum = "1";
    for (int i = 0; i < 20000; ++i)
        sum += "+1";
    EXPECT_DOUBLE_EQ(EvaluateExpression(sum), 20001);
}

struct ExactCase
{
    const char* expression;
    // Integer literals above 2^53 need the L suffix in the tables, or the compiler rounds them to
    // double before the comparison: 9007199254740993 would become 9007199254740992.
    long double value;
};

// Each text gives exactly the value; one test a table keeps the tests' processes few.
void ExpectExactValues(const std::vector<ExactCase>& cases)
{
    for (const ExactCase& c : cases)
        EXPECT_EQ(EvaluateExpression(c.expression), c.value) << c.expression;
}

// Every integer below 2^64 in magnitude, typed in full or computed; beyond, 64 significant bits.
TEST(Evaluator, IntegersBelowTwoPow64AreExact)
{
    // The last two rows mark the edge of 64 significant bits. (2^63+1)*2 is 2^64+2, which still
    // fits; 2^64+1 needs 65 bits, lies halfway between two neighbours and rounds to the even one,
    // 2^64.
    ExpectExactValues({
        {"2^53+1", 9007199254740993.0L},
        {"9007199254740993", 9007199254740993.0L},
        {"2^63+1", 9223372036854775809.0L},
        {"9223372036854775809", 9223372036854775809.0L},
        {"2^64-1", 18446744073709551615.0L},
        {"18446744073709551615", 18446744073709551615.0L},
        {"-2^63", -9223372036854775808.0L},
        {"-9223372036854775807", -9223372036854775807.0L},
        {"0x7FFFFFFFFFFFFFFF-1", 9223372036854775806.0L},
        {"12345678901234567*1000", 12345678901234567000.0L},
        {"(2^63+1)*2", 18446744073709551618.0L},
        {"2^64+1", 18446744073709551616.0L},
    });
}

// The constants as they are on double.
TEST(Evaluator, ConstantsKeepTheirDoubleValues)
{
    // These literals deliberately lack the L suffix: they are rounded to double first and then
    // widened, and an L literal would be a different number.
    ExpectExactValues({
        {"pi", 3.141592653589793},
        {"2 * pi", 2 * static_cast<long double>(3.141592653589793)},
        {"epsilon", 1e-10},
        {"EPSILON * 2", 2 * static_cast<long double>(1e-10)},
    });
}

// equal() and not_equal() compare within 1e-10 of the larger operand (at least 1), as on double; shl and shr scale.
TEST(Evaluator, LibraryFunctionsKeepTheirDoubleTolerance)
{
    // At 1e20 the tolerance is 1e20 * 1e-10 = 1e10, so a gap of 5e9 counts as equal and 2e10 does
    // not. The == operator does not share this tolerance, as 1 == 1+5e-11 gives 0. shr(5;1)
    // divides by 2 without truncating.
    ExpectExactValues({
        {"equal(1; 1+5e-11)", 1},
        {"equal(1; 1+2e-10)", 0},
        {"not_equal(1; 1+5e-11)", 0},
        {"not_equal(1; 1+2e-10)", 1},
        {"equal(1e20; 1e20+5e9)", 1},
        {"equal(1e20; 1e20+2e10)", 0},
        {"equal(0; 5e-11)", 1},
        {"1 == 1+5e-11", 0},
        {"shr(5;1)", 2.5},
        {"shl(3;2)", 12},
        {"0.1+0.2==0.3", 1},
    });
}

// Logarithms of powers of their base are whole numbers, as they were on double.
TEST(Evaluator, LogarithmsOfPowersOfTheirBaseAreExact)
{
    // A logarithm slightly below 3 would break log10(1000)==3; the 999 row guards the other side,
    // since snapping too eagerly would turn 2.9996 into 3.
    ExpectExactValues({
        {"log2(8)", 3},
        {"log2(1024)", 10},
        {"log2(2^63)", 63},
        {"log2(0.5)", -1},
        {"log10(1000)", 3},
        {"log10(1e6)", 6},
        {"log10(1e15)", 15},
        {"log10(10^27)", 27},
        {"log10(0.001)", -3},
        {"log10(1000)==3", 1},
        {"floor(log10(999))", 2},
    });
}

// A vector takes 16 bytes an element: the bound of 80 MB is 5 million elements.
TEST(Evaluator, VectorsAreBoundedInBytes)
{
    EXPECT_EQ(kMaxVectorElements, 5e6);
    // Each vector fits alone at 48 MB, but together they need 96 MB, so the bound covers the whole
    // text. The next line is a single element over.
    EXPECT_TRUE(std::isnan(EvaluateExpression("var a[3e6]; var b[3e6]; a[0] + b[0]")));
    EXPECT_TRUE(std::isnan(EvaluateExpression("var v[5000001]; v[0]")));
}

// `ans` is the last calculation's value, exact; without one it is not a name, and a text's own ans stays its own.
TEST(Evaluator, AnsIsTheLastResultGiven)
{
    // The unrounded quotient is passed on; reusing a displayed 2.33 would give 6.99 instead of
    // 7.00.
    const long double sevenThirds = EvaluateExpression("7/3");
    EXPECT_EQ(EvaluateExpression("ans*3", sevenThirds), sevenThirds * 3);
    EXPECT_EQ(DecimalText(EvaluateExpression("ans*3", sevenThirds), "%.02f"), "7.00");
    EXPECT_EQ(EvaluateExpression("ANS + 1", 2.0L), 3);
    EXPECT_EQ(EvaluateExpression("ans", 18446744073709551615.0L), 18446744073709551615.0L);
    // A negative value acts as two's complement, so -1 has its low eight bits set and the mask
    // leaves 255.
    EXPECT_EQ(EvaluateExpression("bitand(ans; 0xFF)", -1.0L), 255);
    // Sizes are evaluated apart from the text, so `ans` has to be known there as well.
    EXPECT_EQ(EvaluateExpression("var v[ans] := {1, 2, 3}; sum(v)", 3.0L), 6);
    EXPECT_TRUE(std::isnan(EvaluateExpression("ans*2")));
    EXPECT_TRUE(std::isnan(EvaluateExpression("ans")));
    EXPECT_TRUE(std::isnan(EvaluateExpression("ans*2", std::numeric_limits<long double>::quiet_NaN())));
    // A declaration in the text wins over the supplied 7, in any letter case, while plain
    // assignment without `var` is refused.
    EXPECT_EQ(EvaluateExpression("var ans := 3; ans", 7.0L), 3);
    EXPECT_EQ(EvaluateExpression("var ans := 3; ans"), 3);
    EXPECT_EQ(EvaluateExpression("for (var Ans := 0; Ans < 4; Ans += 1) {}; 5", 7.0L), 5);
    EXPECT_TRUE(std::isnan(EvaluateExpression("ans := 5; ans", 7.0L))) << "ans is a constant";
}
}
