/*
 * Checks how a typed text becomes an expression and the decimal, hexadecimal and binary texts of
 * its value. CalculateText applies the comma rule, hands the expression to an evaluator given as a
 * callback, and picks the result text by the chosen view. Passing the callback lets the tests
 * leave out a last result or record what is evaluated. The last test calls the evaluator directly
 * to check "ans".
 */
#include "calc/calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Sixty-two zeros and "11" make the full 64 digits of the value 3.
const wxString kBinaryThree = wxString('0', 62) + "11";
// Not-a-number shows as the top bit alone, the same pattern as 0x8000000000000000 in the
// hexadecimal text.
const wxString kBinaryNaN = "1" + wxString('0', 63);

// A typed text, the output format and the view chosen, and what the "Main" page shows of its calculation.
struct CalculationCase
{
    const char* typed;
    const char* outputFormat;
    ResultView chosen;
    const char* expression;
    const char* decimalText;
    const char* hexText;
    // Held without the "0b" prefix, which the loop adds for binaryText; the result text of the
    // binary view has no prefix.
    wxString binaryDigits;
    wxString resultText;
};

// Evaluates with no last result, so a case cannot depend on one before it.
Calculation CalculateWithoutAns(const wxString& typed, const wxString& outputFormat, ResultView chosen)
{
    return CalculateText(typed, outputFormat, chosen,
                         [](const wxString& expression) { return EvaluateExpressionText(expression, std::nullopt); });
}

TEST(Calculation, GivesTheExpressionAndTheTextsOfItsValue)
{
    // The integer views drop a fraction: 255.9 gives 0xFF while the decimal text keeps 255.9. The
    // comma rule also turns "atan2(1,1)" into "atan2(1.1)", a call with one argument, whose value
    // is nan. Infinity shows as zero in the integer views and nan as the top bit.
    const std::vector<CalculationCase> cases = {
        {"1+2", "%.02f", ResultView::Decimal, "1+2", "3.00", "0x0000000000000003", kBinaryThree, "3.00"},
        {"1+2", "%.02f", ResultView::Hexadecimal, "1+2", "3.00", "0x0000000000000003", kBinaryThree,
         "0x0000000000000003"},
        {"5", "%.02f", ResultView::Binary, "5", "5.00", "0x0000000000000005", wxString('0', 61) + "101",
         wxString('0', 61) + "101"},
        {"-1", "%.02f", ResultView::Decimal, "-1", "-1.00", "0xFFFFFFFFFFFFFFFF", wxString('1', 64), "-1.00"},
        {"255.9", "%g", ResultView::Hexadecimal, "255.9", "255.9", "0x00000000000000FF",
         wxString('0', 56) + "11111111", "0x00000000000000FF"},
        // The comma is a decimal point before the scanner reads a semicolon as the separator of arguments.
        {"3,5*2", "%.02f", ResultView::Decimal, "3.5*2", "7.00", "0x0000000000000007", wxString('0', 61) + "111",
         "7.00"},
        {"max(1,5;2)", "%.1f", ResultView::Decimal, "max(1.5;2)", "2.0", "0x0000000000000002",
         wxString('0', 62) + "10", "2.0"},
        {"atan2(1,1)", "%.02f", ResultView::Hexadecimal, "atan2(1.1)", "nan", "0x8000000000000000", kBinaryNaN,
         "0x8000000000000000"},
        {"", "%.02f", ResultView::Decimal, "", "nan", "0x8000000000000000", kBinaryNaN, "nan"},
        {"3\xc2\xb7" "4", "%.0f", ResultView::Decimal, "3\xc2\xb7" "4", "12", "0x000000000000000C",
         wxString('0', 60) + "1100", "12"},
        {"0x10+0b1", "%.0f", ResultView::Binary, "0x10+0b1", "17", "0x0000000000000011", wxString('0', 59) + "10001",
         wxString('0', 59) + "10001"},
        // Every comma of the formatted value is a point, one written into the format too.
        {"1+2", "%.1f,-", ResultView::Decimal, "1+2", "3.0.-", "0x0000000000000003", kBinaryThree, "3.0.-"},
        {"1+2", "", ResultView::Decimal, "1+2", "", "0x0000000000000003", kBinaryThree, ""},
        {"1/0", "%.02f", ResultView::Binary, "1/0", "inf", "0x0000000000000000", wxString('0', 64),
         wxString('0', 64)},
    };
    for (const CalculationCase& c : cases)
    {
        const wxString typed = wxString::FromUTF8(c.typed);
        // Names the typed text and format in each failure, as the checks below do not show which
        // case they belong to.
        SCOPED_TRACE(typed.utf8_string() + " with " + c.outputFormat);
        const Calculation calculation = CalculateWithoutAns(typed, c.outputFormat, c.chosen);
        EXPECT_EQ(calculation.expression, wxString::FromUTF8(c.expression));
        EXPECT_EQ(calculation.decimalText, c.decimalText);
        EXPECT_EQ(calculation.hexText, c.hexText);
        EXPECT_EQ(calculation.binaryText, "0b" + c.binaryDigits);
        EXPECT_EQ(calculation.resultText, c.resultText);
    }
}

TEST(Calculation, EvaluatesTheExpressionOnceAfterTheCommaRule)
{
    // Keeping the texts instead of a count checks both that there was one call and that it
    // received the rewritten expression.
    std::vector<wxString> evaluated;
    const Calculation calculation =
        CalculateText("roundn(3,14159;2)", "%.02f", ResultView::Decimal, [&evaluated](const wxString& expression) {
            evaluated.push_back(expression);
            return EvaluateExpressionText(expression, std::nullopt);
        });
    EXPECT_EQ(evaluated, std::vector<wxString>{"roundn(3.14159;2)"});
    EXPECT_EQ(calculation.decimalText, "3.14");
}

TEST(Calculation, AnsIsTheLastResultGiven)
{
    // The last result goes in at full long double precision; one cut to 2.33 would give 6.99
    // instead of 7.
    EXPECT_EQ(EvaluateExpressionText("ans*3", 7.0L / 3), 7.0L);
    // Without a last result "ans" has no value, and the expression gives nan instead of counting
    // it as zero.
    EXPECT_TRUE(std::isnan(EvaluateExpressionText("ans*3", std::nullopt)));
    // A pasted minus sign and en dash are read as the plain one.
    EXPECT_EQ(EvaluateExpressionText(wxString::FromUTF8("ans \xe2\x88\x92 1 \xe2\x80\x93 1"), 5.0L), 3.0L);
}
}
