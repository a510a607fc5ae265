#include "calc/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
struct BitCase
{
    const char* expression;
    long double value;
};

// Each text gives the pattern as a signed integer; one test a table keeps the tests' processes few.
void ExpectValues(const std::vector<BitCase>& cases)
{
    for (const BitCase& c : cases)
        EXPECT_EQ(EvaluateExpression(c.expression), c.value) << c.expression;
}

const long double kMinInt64 = -9223372036854775808.0L;
const long double kMaxInt64 = 9223372036854775807.0L;

TEST(BitFunctions, CombineComplementAndCountBits)
{
    ExpectValues({
        {"bitand(0xFF;0x0F)", 15},
        {"bitor(0xF0;0x0F)", 255},
        {"bitxor(0xFF;0x0F)", 240},
        {"bitnot(0)", -1},
        {"bitnot(-1)", 0},
        {"bitnot(0x7FFFFFFFFFFFFFFF)", kMinInt64},
        {"bitxor(0xFFFFFFFFFFFFFFFF; 0xFFFFFFFF)", -4294967296.0L},
        {"bitand(-1; 18446744073709551615)", -1},
        {"bitand(18446744073709551615; 1)", 1},
        {"bitor(-2^63; 0)", kMinInt64},
        {"bitand(0x8000000000000001; 2^63+1)", kMinInt64 + 1},
        {"bitcount(-1)", 64},
        {"bitcount(0)", 0},
        {"bitcount(2^64-1)", 64},
        {"bitcount(-2^63)", 1},
        {"bitcount(0xF0F0)", 8},
        {"BITAND(6; 3)", 2},
        {"bitand(0xFF; 0x0F) + 1", 16},
        {"bitor(bitlshift(1; 4); bitand(7; 3))", 19},
        {"var x := 0x0F; bitand(0xFF, x)", 15},
    });
}

// Counts 0 and 63 are the ends; the shifts put zeros in, the rotations the bits that leave.
TEST(BitFunctions, ShiftAndRotateByZeroTo63)
{
    ExpectValues({
        {"bitlshift(1;63)", kMinInt64},
        {"bitlshift(1;0)", 1},
        {"bitlshift(-1;63)", kMinInt64},
        {"bitlshift(3;62)", -4611686018427387904.0L},
        {"bitrshift(-1;60)", 15},
        {"bitrshift(-1;63)", 1},
        {"bitrshift(-1;0)", -1},
        {"bitrshift(-2^63;63)", 1},
        {"bitrshift(2^64-1;1)", kMaxInt64},
        {"bitrol(0x8000000000000001;1)", 3},
        {"bitrol(1;63)", kMinInt64},
        {"bitrol(5;0)", 5},
        {"bitror(1;1)", kMinInt64},
        {"bitror(3;63)", 6},
        {"bitror(0x8000000000000001;0)", kMinInt64 + 1},
        {"bitror(bitrol(0x123456789ABCDEF0;13);13)", 1311768467463790320.0L},
    });
}

// Non-integral operands, operands outside [-2^63, 2^64), counts outside 0 to 63, and the wrong number of arguments.
TEST(BitFunctions, RefuseWhatIsNoPatternOrCount)
{
    for (const char* text : {"bitand(1.5;1)", "bitor(1;0.5)", "bitnot(-0.5)", "bitcount(2.25)", "bitand(2^64;1)",
                             "bitxor(1;-2^63-2^11)", "bitnot(inf)", "bitnot(-inf)", "bitcount(0/0)", "bitand(1e30;1)",
                             "bitlshift(1;64)", "bitlshift(1;-1)", "bitrshift(1;64)", "bitrshift(1;0.5)",
                             "bitrol(1;64)", "bitror(1;-1)", "bitrol(1.5;1)", "bitlshift(2^64;1)", "bitand(1)",
                             "bitnot(1;2)", "bitcount()", "bitand(1;2;3)"})
        EXPECT_TRUE(std::isnan(EvaluateExpression(text))) << text;
}

// The library's own names stay what the library makes them: logical operators, and shifts that scale.
TEST(BitFunctions, LeaveTheLibrarysNamesAsTheyAre)
{
    EXPECT_EQ(EvaluateExpression("0xFF and 0x0F"), 1);
    EXPECT_EQ(EvaluateExpression("not(0xFF)"), 0);
    EXPECT_EQ(EvaluateExpression("shr(5;1)"), 2.5);
    EXPECT_EQ(EvaluateExpression("shl(5;1)"), 10);
    EXPECT_TRUE(std::isnan(EvaluateExpression("1 << 4")));
    EXPECT_TRUE(std::isnan(EvaluateExpression("16 >> 4")));
}

// A text that defines a variable or vector of a bit function's name keeps it, as before the functions existed.
TEST(BitFunctions, LeaveNamesTheTextDefinesToIt)
{
    EXPECT_EQ(EvaluateExpression("var bitand := 3; bitand * 2"), 6);
    EXPECT_EQ(EvaluateExpression("var BitCount[2] := {4, 5}; bitcount[1]"), 5);
    EXPECT_EQ(EvaluateExpression("var bitnot := 1; bitand(bitnot; 3)"), 1);
}
}
