/*
 * Feeds typed expressions to TextForLibrary and compares the text meant for the expression
 * library, then sends similar inputs through EvaluateExpression to check the resulting values.
 * Hexadecimal, binary and octal literals must arrive as decimal numbers in parentheses, and
 * semicolons between call arguments as commas. A malformed literal gives no text, and its
 * evaluation gives NaN. The last table covers WithPlainSigns, which replaces typographic operators
 * and spaces by plain ones.
 */
#include "calc/evaluator.h"
#include "calc/expression_scanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace
{
// Exactly 64 digits of 0 and 1 count as a binary number even without 0b; 63 or 65 of them stay a
// decimal number, as the Literals table shows.
const std::string kOnes(64, '1');
const std::string kBinaryFive = std::string(61, '0') + "101";
const std::string kBinaryNaN = "1" + std::string(63, '0');

struct RewriteCase
{
    std::string expression;
    std::string library;
};

class ScannerRewrites : public ::testing::TestWithParam<RewriteCase>
{
};

TEST_P(ScannerRewrites, HandsTheLibraryThisText)
{
    const std::optional<std::string> library = TextForLibrary(GetParam().expression);
    ASSERT_TRUE(library.has_value()) << GetParam().expression;
    EXPECT_EQ(*library, GetParam().library);
}

// Digits are read as a 64-bit two's complement pattern: 0x8AC7230489E80000 is 10^19 unsigned, but
// its top bit is set, so 2^64 is taken off and -8446744073709551616 remains. The parentheses keep
// such a minus sign with its number after an operator. A prefix counts only where a number starts,
// so a0x1 and 10x1 pass through.
INSTANTIATE_TEST_SUITE_P(
    Literals, ScannerRewrites,
    ::testing::Values(
        RewriteCase{"0xFF+1", "(255)+1"}, RewriteCase{"0Xff", "(255)"}, RewriteCase{"-0b101", "-(5)"},
        RewriteCase{"0B1", "(1)"}, RewriteCase{"2^0x3", "2^(3)"}, RewriteCase{"0x0", "(0)"},
        RewriteCase{"0x0000000000000005", "(5)"}, RewriteCase{"0x20000000000000", "(9007199254740992)"},
        RewriteCase{"0x20000000000001", "(9007199254740993)"},
        RewriteCase{"0xFFFFFFFFFFFFFFFF", "(-1)"},
        RewriteCase{"0x8000000000000000", "(-9223372036854775808)"},
        RewriteCase{"0x8AC7230489E80000", "(-8446744073709551616)"},
        RewriteCase{"0b" + kOnes, "(-1)"}, RewriteCase{kOnes, "(-1)"}, RewriteCase{kBinaryFive + "*2", "(5)*2"},
        RewriteCase{kBinaryNaN, "(-9223372036854775808)"},
        // Numbers that only look like the program's binary digits, and names that only look like literals.
        RewriteCase{std::string(63, '1'), std::string(63, '1')}, RewriteCase{kOnes + ".5", kOnes + ".5"},
        RewriteCase{"1" + kOnes, "1" + kOnes}, RewriteCase{"a0x1", "a0x1"}, RewriteCase{"x0b1", "x0b1"},
        RewriteCase{"abc.0x1", "abc.0x1"}, RewriteCase{"10x1", "10x1"}, RewriteCase{"1.0x1", "1.0x1"},
        RewriteCase{"1e0x1", "1e0x1"}, RewriteCase{"$f00(1,2,3)", "$f00(1,2,3)"},
        // The library skips comments; so does the scanner.
        RewriteCase{"1 # 0x1G\n+0x1", "1 # 0x1G\n+(1)"}, RewriteCase{"1 // max(1;2\n", "1 // max(1;2\n"},
        RewriteCase{"/* 0b2; */ 0b10", "/* 0b2; */ (2)"}, RewriteCase{"1 /* 0x", "1 /* 0x"}));

// The innermost bracket decides: a semicolon becomes a comma in round parentheses that are not a
// for header, and stays in braces, in square brackets and at the top level. In 1;)(;2 the stray
// closing parenthesis must not upset the count: the first semicolon is still at the top level, the
// second is inside a parenthesis and changes.
INSTANTIATE_TEST_SUITE_P(
    Semicolons, ScannerRewrites,
    ::testing::Values(
        RewriteCase{"max(1;2)", "max(1,2)"}, RewriteCase{"if(1<2; 3; 4)", "if(1<2, 3, 4)"},
        RewriteCase{"max(min(1;2); (3))", "max(min(1,2), (3))"}, RewriteCase{"var x := 1; x", "var x := 1; x"},
        RewriteCase{"for (var i := 0; i < 4; i += 1) { s += max(i; 1); }",
                    "for (var i := 0; i < 4; i += 1) { s += max(i, 1); }"},
        RewriteCase{"FOR /* loop */ (i := 0; i < max(1;2); i += 1) {}",
                    "FOR /* loop */ (i := 0; i < max(1,2); i += 1) {}"},
        RewriteCase{"max({1; 2}; 3)", "max({1; 2}, 3)"}, RewriteCase{"~{1; 2}", "~{1; 2}"},
        RewriteCase{"[*] { case 1 < 2 : 3; default : 4; }", "[*] { case 1 < 2 : 3; default : 4; }"},
        RewriteCase{"var v[var w[3]; 3]; 1", "var v[var w[3]; 3]; 1"},
        RewriteCase{"forx(1;2)", "forx(1,2)"}, RewriteCase{"1;)(;2", "1;)(,2"}));

class ScannerRefuses : public ::testing::TestWithParam<std::string>
{
};

TEST_P(ScannerRefuses, MalformedNumbers)
{
    EXPECT_FALSE(TextForLibrary(GetParam()).has_value()) << GetParam();
    EXPECT_TRUE(std::isnan(EvaluateExpression(GetParam()))) << GetParam();
}

// One bad literal refuses the whole expression, as max(0x;1) shows. Numbers too long for 64 bits
// are refused rather than cut, such as 0x10000000000000000, which is 2^64.
INSTANTIATE_TEST_SUITE_P(Table, ScannerRefuses,
                         ::testing::Values("0x", "0b", "0x+1", "0x1G", "0b102", "0b12", "0x1.5", "0b1.0",
                                           "0x1_", "1+0x10000000000000000", "0b1" + kOnes,
                                           "0b2", "max(0x;1)", "0xb.5"));

struct ValueCase
{
    std::string expression;
    long double value;
};

class LiteralValues : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(LiteralValues, EvaluateExactly)
{
    EXPECT_EQ(EvaluateExpression(GetParam().expression), GetParam().value) << GetParam().expression;
}

// The values are compared without a tolerance. 0x20000000000001 is 2^53 + 1 and needs the L
// suffix, because a double literal would round it to 9007199254740992. The variable xff checks
// that 0xff is read as one literal and not as 0 followed by that name.
INSTANTIATE_TEST_SUITE_P(
    Table, LiteralValues,
    ::testing::Values(
        ValueCase{"0xFF+1", 256}, ValueCase{"-0b101", -5}, ValueCase{"2^0x3", 8}, ValueCase{"max(0x10; 0b11)", 16},
        ValueCase{"0xFFFFFFFFFFFFFFFF", -1}, ValueCase{kOnes, -1}, ValueCase{kBinaryFive + "*2", 10},
        ValueCase{"0x8000000000000000", -9223372036854775808.0}, ValueCase{kBinaryNaN, -9223372036854775808.0},
        ValueCase{"0x7FFFFFFFFFFFFC00", 9223372036854774784.0},
        ValueCase{"0x8AC7230489E80000", 1e19 - 18446744073709551616.0}, ValueCase{"0x20000000000001", 9007199254740993.0L},
        ValueCase{"var xff := 3; 0xff", 255}, ValueCase{"0x10 // comment 0xG\n", 16}));

// The loop adds max(i; 1) for i from 0 to 3, which is 1 + 1 + 2 + 3 = 7; the semicolons of its
// header must stay while the one in the call becomes a comma.
INSTANTIATE_TEST_SUITE_P(
    CallsOfSeveralArguments, LiteralValues,
    ::testing::Values(ValueCase{"max(1;2)", 2}, ValueCase{"min(3; 1; 2)", 1}, ValueCase{"avg(1;2;3)", 2},
                      ValueCase{"sum(1;2;3)", 6}, ValueCase{"mul(2;3)", 6}, ValueCase{"clamp(0; 5; 3)", 3},
                      ValueCase{"hypot(3;4)", 5}, ValueCase{"atan2(0;1)", 0}, ValueCase{"logn(8;2)", 3},
                      ValueCase{"roundn(3.14159;2)", 3.14L}, ValueCase{"root(27;3)", 3},
                      ValueCase{"equal(1;1)", 1}, ValueCase{"if(1<2; 3; 4)", 3},
                      ValueCase{"var s := 0; for (var i := 0; i < 4; i += 1) { s += max(i; 1) }; s", 7}));

// Octal numbers and the underscore between digits, in the three kinds of case above; one test keeps the
// tests' processes few.
TEST(ExpressionScanner, ReadsOctalNumbersAndSeparators)
{
    // Unlike 0x and 0b, which are refused when no digit follows, 0o counts as a prefix only before
    // an octal digit; otherwise 0or 1 could not be typed. 0o1777777777777777777777 sets all 64
    // bits and so gives -1.
    const RewriteCase rewrites[] = {
        {"0o17", "(15)"},
        {"0O17+1", "(15)+1"},
        {"0o0", "(0)"},
        {"0o1777777777777777777777", "(-1)"},
        {"0o0000000000000000000017", "(15)"},
        {"0o1000000000000000000000", "(-9223372036854775808)"},
        {"0xFFFF_FFFF", "(4294967295)"},
        {"0b1010_0101", "(165)"},
        {"0o7_7", "(63)"},
        {"0x1_2_3", "(291)"},
        {"0xFFFF_FFFF_FFFF_FFFF", "(-1)"},
        // A zero before the logical or, and names that only look like octal numbers, stay as typed.
        {"0or 1", "0or 1"},
        {"0OR 1", "0OR 1"},
        {"0o", "0o"},
        {"0o8", "0o8"},
        {"0o_1", "0o_1"},
        {"a0o1", "a0o1"},
        {"10o1", "10o1"},
    };
    for (const RewriteCase& c : rewrites)
        EXPECT_EQ(TextForLibrary(c.expression).value_or("(refused)"), c.library) << c.expression;
    // An underscore needs a digit on both sides, so a leading, trailing or doubled one is refused.
    // Length is limited as well as value: 15 with one more leading zero than in the table above is
    // refused, and so is 0o2000000000000000000000, which is 2^64.
    for (const char* refused : {"0o18", "0o17a", "0o1.5", "0o2000000000000000000000", "0o00000000000000000000017",
                                "0x_FF", "0xFF_", "0xF__F", "0b1__0", "0b1_2", "0o1_8", "0x1_G", "0b_1", "0o7_",
                                "0x1_.5"})
    {
        EXPECT_FALSE(TextForLibrary(refused).has_value()) << refused;
        EXPECT_TRUE(std::isnan(EvaluateExpression(refused))) << refused;
    }
    const ValueCase values[] = {
        {"0o17", 15},
        {"0O17*2", 30},
        {"0o1777777777777777777777", -1},
        {"0o1000000000000000000000", -9223372036854775808.0L},
        {"0o777777777777777777777", 9223372036854775807.0L},
        {"0xFFFF_FFFF+1", 4294967296.0L},
        {"0b1010_0101", 165},
        {"0x8000_0000_0000_0001", -9223372036854775807.0L},
        {"0or 1", 1},
        {"0OR 0", 0},
        {"var o17 := 2; 0o17", 15},
    };
    for (const ValueCase& c : values)
        EXPECT_EQ(EvaluateExpression(c.expression), c.value) << c.expression;
}

TEST(ExpressionScanner, ChangesNothingButTheSeparator)
{
    for (const char* text : {"(1;2)", "max(1;2)", "if(1<2; 3; 4)"})
    {
        std::string library = *TextForLibrary(text);
        // Turning the commas back proves the point only because none of the texts above has a
        // comma of its own.
        for (char& c : library)
            if (c == ',')
                c = ';';
        EXPECT_EQ(library, text);
    }
    EXPECT_TRUE(std::isnan(EvaluateExpression("(1;2")));
}

struct SignCase
{
    wxString pasted;
    wxString plain;
};

class PlainSigns : public ::testing::TestWithParam<SignCase>
{
};

TEST_P(PlainSigns, ReadAsTheLibrarySigns)
{
    EXPECT_EQ(WithPlainSigns(GetParam().pasted), GetParam().plain);
}

// The literal with the special spaces is split before each 000, because a hexadecimal escape takes
// in every hexadecimal digit that follows it. The no-break, thin and narrow no-break spaces all
// become a blank, while the root sign is kept and not dropped.
INSTANTIATE_TEST_SUITE_P(Table, PlainSigns,
                         ::testing::Values(SignCase{wxString::FromUTF8("6×7"), "6*7"},
                                           SignCase{wxString::FromUTF8("10−3"), "10-3"},
                                           SignCase{wxString::FromUTF8("8÷2"), "8/2"},
                                           SignCase{wxString::FromUTF8("2 – 1"), "2 - 1"},
                                           SignCase{wxString::FromUTF8("3·4"), "3*4"},
                                           SignCase{wxString::FromUTF8("1\xC2\xA0" "000\xE2\x80\x89" "000\xE2\x80\xAF+1"),
                                                    "1 000 000 +1"},
                                           SignCase{wxString::FromUTF8("√2"), wxString::FromUTF8("√2")}));
}
