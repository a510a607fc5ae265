/*
 * Checks the texts in which a result is shown: its 64-bit pattern as hexadecimal and binary
 * digits, its decimal form through a printf-style format, and the history rows that join
 * expression and result. The formats may be unfit for printf, so IsSafeOutputFormat and
 * IsSafeHistoryFormat are tested with tables of their own, and the rendering tests expect the
 * default format in place of a refused one. Most tests run a table of cases through a small shared
 * helper or fixture.
 */
#include "calc/format_check.h"
#include "calc/renderings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PatternCase
{
    long double value;
    std::uint64_t pattern;
};

class ToUInt64Test : public ::testing::TestWithParam<PatternCase>
{
};

// Holds the number, the hexadecimal text and the binary digits against one expected pattern, so
// that the three views cannot drift apart. The digits are folded back from the left: 1010 gives 1,
// 2, 5 and then 10.
void ExpectPattern(const PatternCase& c)
{
    EXPECT_EQ(ToUInt64(c.value), c.pattern) << c.value;
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(c.pattern));
    EXPECT_EQ(HexText(c.value), hex);
    const wxString bits = BinaryDigits(c.value);
    ASSERT_EQ(bits.length(), 64u);
    std::uint64_t fromBits = 0;
    for (wxUniChar digit : bits)
        fromBits = (fromBits << 1) | (digit == '1' ? 1 : 0);
    EXPECT_EQ(fromBits, c.pattern);
}

TEST_P(ToUInt64Test, GivesThePatternOfTheTable)
{
    ExpectPattern(GetParam());
}

// Fractions are cut toward zero before the pattern is taken, so -1.9 becomes -1 with all bits set
// and -0.5 becomes 0. From 2^63 up to 2^64 the pattern is the unsigned number; 2^64 itself and
// infinity give 0. NaN, minus infinity and numbers below -2^63 all give the pattern with only the
// top bit set.
INSTANTIATE_TEST_SUITE_P(
    Edges, ToUInt64Test,
    ::testing::Values(PatternCase{kNaN, 0x8000000000000000ULL}, PatternCase{-kInf, 0x8000000000000000ULL},
                      PatternCase{kInf, 0}, PatternCase{-9223372036854775808.0, 0x8000000000000000ULL},
                      PatternCase{-1e30, 0x8000000000000000ULL},
                      PatternCase{9223372036854775808.0, 0x8000000000000000ULL},
                      PatternCase{18446744073709551616.0, 0}, PatternCase{18446744073709549568.0, 0xFFFFFFFFFFFFF800ULL},
                      PatternCase{-0.5, 0}, PatternCase{-1.9, 0xFFFFFFFFFFFFFFFFULL}, PatternCase{-1, 0xFFFFFFFFFFFFFFFFULL},
                      PatternCase{255.9, 0xFF}, PatternCase{1e19, 0x8AC7230489E80000ULL}, PatternCase{10, 0xA},
                      PatternCase{-9223372036854774784.0, 0x8000000000000400ULL}));

// Every integer below 2^64 in magnitude has its own pattern; beyond 2^53 only a long double holds them.
TEST(Renderings, ExactPatternsOfLongDoubles)
{
    // A detour through double would fail here: 4611686018427387903.5 is 2^62 - 0.5, which a double
    // rounds up to 2^62, while the long double is cut to 2^62 - 1 and gives 0x3FFFFFFFFFFFFFFF.
    // These cases need a long double with 64 significant bits.
    for (const PatternCase& c : {PatternCase{9223372036854775809.0L, 0x8000000000000001ULL},
                                 PatternCase{18446744073709551615.0L, 0xFFFFFFFFFFFFFFFFULL},
                                 PatternCase{9007199254740993.0L, 0x0020000000000001ULL},
                                 PatternCase{-9223372036854775807.0L, 0x8000000000000001ULL},
                                 PatternCase{9223372036854775807.0L, 0x7FFFFFFFFFFFFFFFULL},
                                 PatternCase{4611686018427387903.5L, 0x3FFFFFFFFFFFFFFFULL},
                                 PatternCase{-4611686018427387903.5L, 0xC000000000000001ULL},
                                 PatternCase{18446744073709551616.0L, 0},
                                 PatternCase{-9223372036854775809.0L, 0x8000000000000000ULL}})
        ExpectPattern(c);
}

TEST(Renderings, TenInEveryView)
{
    EXPECT_EQ(HexText(10), "0x000000000000000A");
    EXPECT_EQ(BinaryDigits(10), wxString('0', 60) + "1010");
    EXPECT_EQ(DecimalText(10, "%.02f"), "10.00");
}

struct DecimalCase
{
    long double value;
    const char* format;
    const char* text;
};

void ExpectDecimalTexts(const std::vector<DecimalCase>& cases)
{
    for (const DecimalCase& c : cases)
        EXPECT_EQ(DecimalText(c.value, c.format), c.text) << c.format;
}

// The conversion reads the whole long double; %a and %A show the value as a double, as they did before.
TEST(Renderings, DecimalTextShowsTheLongDoubleThroughTheFormat)
{
    // The formats are written without a length modifier, yet the value must not shrink to a
    // double: with %.20f a double 0.1 would end in 555 instead of zeros. In the %20.19G case the
    // 19 digits are padded to a width of 20, hence the leading blank.
    ExpectDecimalTexts({
        {9223372036854775809.0L, "%.0f", "9223372036854775809"},
        {18446744073709551615.0L, "%.02f", "18446744073709551615.00"},
        {-9223372036854775807.0L, "%+.0f", "-9223372036854775807"},
        {9223372036854775809.0L, "%.18e", "9.223372036854775809e+18"},
        {9223372036854775809.0L, "%20.19G", " 9223372036854775809"},
        {0.1L, "%.20f", "0.10000000000000000000"},
        {0.1L, "%a", "0x1.999999999999ap-4"},
        {0.1L, "%A", "0X1.999999999999AP-4"},
        {1.0L / 3, "x=%-10.3g|", "x=0.333     |"},
        {2.5L, "%.1f, ok,", "2.5. ok."},
        {2.5L, "100%% %e", "100% 2.500000e+00"},
    });
}

// A NaN of either sign shows as a positive one would with the same format.
TEST(Renderings, DecimalTextShowsNaNWithoutASign)
{
    const long double negative = -std::numeric_limits<long double>::quiet_NaN();
    // Width, flags and the case of the letter still apply: %10.3e pads nan to ten characters, and
    // %+f writes +nan because a positive NaN would get that sign. %s is no valid output format, so
    // that case goes through the default one.
    ExpectDecimalTexts({
        {negative, "%.02f", "nan"},
        {negative, "%.0f", "nan"},
        {negative, "%10.3e", "       nan"},
        {negative, "%-6g|", "nan   |"},
        {negative, "%+f", "+nan"},
        {negative, "% f", " nan"},
        {negative, "%F", "NAN"},
        {negative, "%E", "NAN"},
        {negative, "%G", "NAN"},
        {negative, "%a", "nan"},
        {negative, "%A", "NAN"},
        {negative, "%s", "nan"},
        {std::numeric_limits<long double>::quiet_NaN(), "%.02f", "nan"},
    });
}

// This includes the commas in the format's own words, not only one within the number.
TEST(Renderings, DecimalTextTurnsEveryCommaIntoAPoint)
{
    EXPECT_EQ(DecimalText(3, "%.1f, ok,"), "3.0. ok.");
}

TEST(Renderings, EmptyOutputFormatGivesEmptyText)
{
    EXPECT_EQ(DecimalText(3, ""), "");
    EXPECT_EQ(DecimalText(3, "plain"), "plain");
}

// A refused format is replaced as a whole by one with two decimals. %lf is among them although
// printf takes it for a double: the format may not name a length itself.
TEST(Renderings, UnsafeOutputFormatFallsBackToTheDefault)
{
    for (const char* format : {"%s", "%d", "%n", "%*f", "%f %f", "%", "%lf", "%1$f", "%9999f"})
        EXPECT_EQ(DecimalText(2.5, format), "2.50") << format;
}

// The expression fills the first %s and the result the second, so a single %s shows the expression
// alone. %-5s pads ab to five characters and %.2s cuts xyz to xy. A format with %d or a third %s
// is dropped entirely for the default %s = %s.
TEST(Renderings, HistoryRowUsesTheFormatOrTheDefault)
{
    EXPECT_EQ(HistoryRowText("%s = %s", "1+2", "3.00"), "1+2 = 3.00");
    EXPECT_EQ(HistoryRowText("%s", "1+2", "3.00"), "1+2");
    EXPECT_EQ(HistoryRowText("[%-5s|%.2s]", "ab", "xyz"), "[ab   |xy]");
    EXPECT_EQ(HistoryRowText("%s %d", "1+2", "3.00"), "1+2 = 3.00");
    EXPECT_EQ(HistoryRowText("%s %s %s", "1+2", "3.00"), "1+2 = 3.00");
}

// HistoryRowTexts must agree with HistoryRowText for refused formats too. The last entry has
// percent signs and a %s in its expression, which must come out as text and not be taken for
// conversions.
TEST(Renderings, HistoryRowsOfAWholeHistoryReadAsEachRowAlone)
{
    const std::vector<HistoryEntry> history = {{"3.00", "1+2"}, {"nan", "0/0"}, {"", " "}, {"2.00", "5%3 ; \"%s\""}};
    for (const char* format : {"%s = %s", "[%-5s|%.2s]", "%s %d", "%s", "", "no conversion", "%s%s", "%%s = %s",
                               "100%% %s -> %s %%", "%s = %s = %s", "%s %"})
    {
        const RowTexts rows = HistoryRowTexts(format, HistoryEntries(history));
        // Ends the test on a wrong count, because the loop below asks for one row per entry.
        ASSERT_EQ(rows.size(), history.size()) << format;
        for (size_t i = 0; i < history.size(); ++i)
            EXPECT_EQ(rows.Text(i), HistoryRowText(format, history[i].second, history[i].first)) << format;
    }
    EXPECT_TRUE(HistoryRowTexts("%s = %s", HistoryEntries()).empty());
}

struct FormatCase
{
    const char* format;
    bool safe;
};

class OutputFormatCheck : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(OutputFormatCheck, AcceptsOnlyOneFloatingConversion)
{
    EXPECT_EQ(IsSafeOutputFormat(GetParam().format), GetParam().safe) << GetParam().format;
}

// At most one floating conversion may stand in the format, since there is one value to show. A
// star would take a further argument for the width or precision, so it is refused. Width and
// precision may have up to three digits: 999 passes, 1000 does not. In %%% the first two signs
// make a literal percent and the third is left without a conversion.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputFormatCheck,
    ::testing::Values(FormatCase{"%.02f", true}, FormatCase{"%19.02f", true}, FormatCase{"", true},
                      FormatCase{"no conversion", true}, FormatCase{"%e", true}, FormatCase{"%E", true},
                      FormatCase{"%g", true}, FormatCase{"%G", true}, FormatCase{"%a", true}, FormatCase{"%A", true},
                      FormatCase{"%F", true}, FormatCase{"%+08.3f", true}, FormatCase{"%-10g", true},
                      FormatCase{"% #f", true}, FormatCase{"100%% = %.1f%%", true}, FormatCase{"%%", true},
                      FormatCase{"%s", false}, FormatCase{"%d", false}, FormatCase{"%n", false},
                      FormatCase{"%x", false}, FormatCase{"%p", false}, FormatCase{"%c", false},
                      FormatCase{"%*f", false}, FormatCase{"%.*f", false}, FormatCase{"%f%f", false},
                      FormatCase{"%f %s", false}, FormatCase{"%", false}, FormatCase{"abc %", false},
                      FormatCase{"%lf", false}, FormatCase{"%Lf", false}, FormatCase{"%hf", false},
                      FormatCase{"%1$f", false}, FormatCase{"%1000f", false}, FormatCase{"%.1000f", false},
                      FormatCase{"%999.999f", true}, FormatCase{"%%%", false}));

class HistoryFormatCheck : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(HistoryFormatCheck, AcceptsUpToTwoStringConversions)
{
    EXPECT_EQ(IsSafeHistoryFormat(GetParam().format), GetParam().safe) << GetParam().format;
}

// A row has two texts to offer, so a third %s would ask for an argument that is not there.
// Numbered arguments such as %2$s are refused, and so is %0s, because C leaves the zero flag
// undefined for strings.
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryFormatCheck,
    ::testing::Values(FormatCase{"%s = %s", true}, FormatCase{"%s", true}, FormatCase{"", true},
                      FormatCase{"%-20s -> %.5s", true}, FormatCase{"100%% %s", true}, FormatCase{"%s %s %s", false},
                      FormatCase{"%s %d", false}, FormatCase{"%f", false}, FormatCase{"%n", false},
                      FormatCase{"%*s", false}, FormatCase{"%.*s", false}, FormatCase{"%ls", false},
                      FormatCase{"%", false}, FormatCase{"%s %", false}, FormatCase{"%2$s %1$s", false},
                      FormatCase{"%0s", false}));
}
