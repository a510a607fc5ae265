/*
 * Checks, through the calculator's real window, that 64-bit values survive from the typed
 * expression to the decimal, hex and binary views, the result text and the newest history row. The
 * main fixture creates a frame before each test's body; a test then saves an output format or
 * picks a result type, calculates, and reads the fields back as text. Two tables run the same
 * steps over many cases, and the other tests cover ans, the help page and a Russian frame.
 */
#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "platform/history_list.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{
const char* const kExpression = "ID_TEXTCTRL1";
const char* const kDec = "ID_TEXTCTRL4";
const char* const kHex = "ID_TEXTCTRL2";
const char* const kBin = "ID_TEXTCTRL3";

// The calculator as a programmer uses it: 64-bit values, bit functions and ans, through the real window.
class ExactValuesTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame = CreateFrame();
    }

    // The text of a field of the "Main" page.
    wxString Shown(const char* field) { return FindControl<wxTextCtrl>(frame, field)->GetValue(); }
    // Row 0 is the newest calculation, since the list puts new rows on top.
    wxString TopRow() { return FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetString(0); }

    // Types the output format into its field and presses "Save", as a person does.
    void SaveOutputFormat(const wxString& format)
    {
        FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->ChangeValue(format);
        SendCommand(FindControl<wxButton>(frame, "ID_BUTTON3"), wxEVT_BUTTON);
        ShowPage(frame, 0);
    }
};

// The three parts must add up to 64 digits: Bits("1", 62, "1") is 1 + 62 + 1, the pattern of
// 2^63+1.
std::string Bits(const std::string& high, int zeros, const std::string& low)
{
    return high + std::string(zeros, '0') + low;
}

struct ExactCase
{
    std::string expression;
    std::string decText;
    std::string hexText;
    std::string binDigits;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ExactCase; a failed case is then reported by its expression.
void PrintTo(const ExactCase& c, std::ostream* out)
{
    *out << c.expression;
}

class ExactViews : public ExactValuesTest, public ::testing::WithParamInterface<ExactCase>
{
};

// With "%.0f" the decimal view, the result text and the history row show every digit.
TEST_P(ExactViews, ShowEveryBitOfTheValue)
{
    const ExactCase& c = GetParam();
    SaveOutputFormat("%.0f");
    Calculate(c.expression);
    EXPECT_EQ(Shown(kDec), c.decText);
    EXPECT_EQ(Shown(kHex), c.hexText);
    EXPECT_EQ(Shown(kBin), "0b" + c.binDigits);
    EXPECT_EQ(Shown(kExpression), c.decText);
    EXPECT_EQ(TopRow(), c.expression + " = " + c.decText);
}

// Arithmetic beyond 2^63 stays positive, while bit functions and the 64-bit octal literal take the
// top bit as a sign: 2^64-1 and 0o1777777777777777777777 share the pattern of 64 ones, yet show as
// 18446744073709551615 and -1. 2^53+1 is the first integer a double cannot hold. shr(5;1)*2 is 5
// because shr gives 2.5, not the 2 of an integer shift.
INSTANTIATE_TEST_SUITE_P(
    Table, ExactViews,
    ::testing::Values(
        ExactCase{"2^63+1", "9223372036854775809", "0x8000000000000001", Bits("1", 62, "1")},
        ExactCase{"2^64-1", "18446744073709551615", "0xFFFFFFFFFFFFFFFF", std::string(64, '1')},
        ExactCase{"-2^63", "-9223372036854775808", "0x8000000000000000", Bits("1", 63, "")},
        ExactCase{"2^53+1", "9007199254740993", "0x0020000000000001", Bits("", 10, "1" + std::string(52, '0') + "1")},
        ExactCase{"0x7FFFFFFFFFFFFFFF-1", "9223372036854775806", "0x7FFFFFFFFFFFFFFE", "0" + std::string(62, '1') + "0"},
        ExactCase{"9007199254740993", "9007199254740993", "0x0020000000000001",
                  Bits("", 10, "1" + std::string(52, '0') + "1")},
        ExactCase{"bitxor(0xFFFFFFFFFFFFFFFF; 0xFFFFFFFF)", "-4294967296", "0xFFFFFFFF00000000",
                  std::string(32, '1') + std::string(32, '0')},
        ExactCase{"bitand(0xFF;0x0F)", "15", "0x000000000000000F", Bits("", 60, "1111")},
        ExactCase{"bitlshift(1;63)", "-9223372036854775808", "0x8000000000000000", Bits("1", 63, "")},
        ExactCase{"0o1777777777777777777777", "-1", "0xFFFFFFFFFFFFFFFF", std::string(64, '1')},
        ExactCase{"shr(5;1)*2", "5", "0x0000000000000005", Bits("", 61, "101")}));

// A Hex or Bin result of a value beyond 2^53 taken on with +0 keeps its pattern.
TEST_F(ExactValuesTest, HexAndBinResultsBeyondTwoPow53GoOnExactly)
{
    for (const char* radio : {"ID_RADIOBUTTON1", "ID_RADIOBUTTON2"})
    {
        ClickChoice(FindControl<wxRadioButton>(frame, radio));
        Calculate("2^63+1");
        // The shown result goes back in as typed text, so a digit lost in the display would be
        // lost in the next value too.
        Calculate(Shown(kExpression) + "+0");
        EXPECT_EQ(Shown(kHex), "0x8000000000000001") << radio;
        EXPECT_EQ(Shown(kBin), "0b" + Bits("1", 62, "1")) << radio;
        // Read back as a pattern, the value has its top bit taken as a sign: 2^63+1 - 2^64 =
        // -9223372036854775807.
        EXPECT_EQ(Shown(kDec), "-9223372036854775807.00") << radio;
    }
    ClickChoice(FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON3"));
    Calculate("2^64-1");
    // This text is decimal, so the value comes back positive; the same bits typed as hex would
    // give -1.
    Calculate(Shown(kExpression) + "+0");
    EXPECT_EQ(Shown(kDec), "18446744073709551615.00");
    EXPECT_EQ(Shown(kHex), "0xFFFFFFFFFFFFFFFF");
}

struct NaNCase
{
    std::string format;
    std::string text;
};

void PrintTo(const NaNCase& c, std::ostream* out)
{
    *out << c.format;
}

class NaNShown : public ExactValuesTest, public ::testing::WithParamInterface<NaNCase>
{
};

// A NaN of any sign is shown as the format shows a positive one: in the Dec view, the result text and the row.
TEST_P(NaNShown, WithoutASign)
{
    SaveOutputFormat(GetParam().format);
    // Four ways to a NaN: the root of a negative number, 0/0, a difference of infinities, and x,
    // which nothing here defines.
    for (const char* text : {"sqrt(-1)", "0/0", "inf-inf", "x+1"})
    {
        Calculate(text);
        EXPECT_EQ(Shown(kDec), GetParam().text) << text;
        EXPECT_EQ(Shown(kExpression), GetParam().text) << text;
        EXPECT_EQ(TopRow(), wxString(text) + " = " + GetParam().text);
        // The hex view has no text for a NaN: it shows the pattern with only the top bit set, the
        // same as for -2^63.
        EXPECT_EQ(Shown(kHex), "0x8000000000000000") << text;
    }
}

// The format's width, flags and case apply to the word itself: %10.3e pads three letters with
// seven spaces, %+f keeps its plus, %F gives capitals, and %-5g| pads on the right before the
// literal bar.
INSTANTIATE_TEST_SUITE_P(Formats, NaNShown,
                         ::testing::Values(NaNCase{"%.02f", "nan"}, NaNCase{"%.0f", "nan"},
                                           NaNCase{"%10.3e", "       nan"}, NaNCase{"%+f", "+nan"},
                                           NaNCase{"%F", "NAN"}, NaNCase{"%-5g|", "nan  |"}));

TEST_F(ExactValuesTest, AnsIsTheLastResultOfThisRun)
{
    Calculate("ans");
    EXPECT_EQ(Shown(kDec), "nan") << "before the first calculation";
    Calculate("7/3");
    // The shown 2.33 would give 6.99, so 7.00 proves that ans carries the unrounded result.
    Calculate("ans*3");
    EXPECT_EQ(Shown(kDec), "7.00");
    Calculate("ans+2^63");
    EXPECT_EQ(Shown(kDec), "9223372036854775815.00");
    // A variable declared as ans in the expression takes precedence over the last result, which is
    // about 9.2e18 at this point.
    Calculate("var ans := 3; ans*2");
    EXPECT_EQ(Shown(kDec), "6.00");
    Calculate("0/0");
    Calculate("ans+1");
    EXPECT_EQ(Shown(kDec), "nan") << "after a NaN";
    Calculate("5");
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON2"), wxEVT_BUTTON);
    Calculate("ans");
    EXPECT_EQ(Shown(kDec), "nan") << "after Clear";
    Calculate("4");
    Calculate("ans*ans");
    EXPECT_EQ(Shown(kDec), "16.00");

    // Not kept: the next run starts without it.
    CloseFrame(frame);
    frame = CreateFrame();
    Calculate("ans");
    EXPECT_EQ(Shown(kDec), "nan");
}

// The paragraph on the bit functions, ans, the numbers and the semicolon follows the help page unchanged.
TEST_F(ExactValuesTest, HelpPageEndsWithTheBitsAndNumbers)
{
    const wxString text = FindOnPage<wxHtmlWindow>(frame, 2, "ID_HTMLWINDOW1")->ToText();
    const int mail = text.Find("If you have any questions, mail us: quelmar@example.com");
    const int bits = text.Find("Bits and numbers:");
    // Find gives -1 for a missing text, so without this check the order test below would pass with
    // the mail line absent.
    ASSERT_NE(mail, wxNOT_FOUND) << text;
    EXPECT_GT(bits, mail) << text;
    for (const char* part :
         {"bitand, bitor, bitxor, bitnot, bitlshift, bitrshift, bitrol, bitror, bitcount", "bitand(0xFF;0x0F) is 15",
          "ans is the last result: 7/3, then ans*3, is 7", "0xFF, 0o17, 0b1010_0101", "max(1;2)",
          "Integers are exact up to 2^64."})
        EXPECT_NE(text.Find(part), wxNOT_FOUND) << part;
}

// The frame in Russian; the frame goes before the language.
class RussianTest : public FrameTest
{
protected:
    void TearDown() override
    {
        FrameTest::TearDown();
        language.reset();
    }

    // Kept in the fixture because a local would end with the test body, before TearDown has dealt
    // with the frame.
    std::unique_ptr<ProgramLanguage> language;
};

TEST_F(RussianTest, HelpPageEndsWithTheBitsAndNumbersAndValuesStayExact)
{
    language = std::make_unique<ProgramLanguage>(wxLANGUAGE_RUSSIAN);
    ASSERT_TRUE(language->IsOk()) << "needs the system locale ru_RU.UTF-8";
    frame = CreateFrame();
    const wxString text = FindOnPage<wxHtmlWindow>(frame, 2, "ID_HTMLWINDOW1")->ToText();
    // The literals are UTF-8 bytes, and a plain conversion to wxString would read them in the
    // current locale's encoding.
    const int mail = text.Find(wxString::FromUTF8("напишите нам:"));
    const int bits = text.Find(wxString::FromUTF8("Биты и числа:"));
    ASSERT_NE(mail, wxNOT_FOUND) << text;
    EXPECT_GT(bits, mail) << text;
    for (const char* part : {"bitand(0xFF;0x0F)", "ans*3", "0xFF, 0o17, 0b1010_0101", "max(1;2)",
                             "Целые числа точны до 2^64."})
        EXPECT_NE(text.Find(wxString::FromUTF8(part)), wxNOT_FOUND) << part;

    // The locale's decimal comma is still shown as a point, and every digit is there.
    ShowPage(frame, 0);
    FindControl<wxTextCtrl>(frame, kExpression)->ChangeValue("2^63+1");
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON1"), wxEVT_BUTTON);
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, kDec)->GetValue(), "9223372036854775809.00");
}
}
