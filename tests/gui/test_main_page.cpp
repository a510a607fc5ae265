/*
 * Drives the calculator's first page through its controls and checks what a calculation leaves in
 * them. A test usually picks a radio button, calls Calculate and reads the three views and history
 * row 0, where the newest row stands. The result text replaces the expression, so a second
 * calculation can start from what the first one left. The tests that press keys show the frame
 * first and see to the focus, because keys go to whatever window has it.
 */
#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "platform/history_list.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Gives each test a new frame and pointers to the controls it reads. The pointers are borrowed and
// good only while that frame exists.
class MainPageTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame = CreateFrame();
        expression = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1");
        dec = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL4");
        hex = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL2");
        bin = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL3");
        history = FindControl<HistoryList>(frame, "ID_LISTBOX1");
    }


    void Choose(const char* radioName)
    {
        ClickChoice(FindControl<wxRadioButton>(frame, radioName));
    }

    wxTextCtrl* expression = nullptr;
    wxTextCtrl* dec = nullptr;
    wxTextCtrl* hex = nullptr;
    wxTextCtrl* bin = nullptr;
    HistoryList* history = nullptr;
};

TEST_F(MainPageTest, WindowHasTitleStylesAndNames)
{
    EXPECT_EQ(frame->GetTitle(), "Korbeq Simple Calculator");
    EXPECT_EQ(frame->GetName(), "wxID_ANY");
    EXPECT_TRUE(frame->HasFlag(wxSTAY_ON_TOP));
    EXPECT_FALSE(frame->IsShown());
    wxNotebook* notebook = FindControl<wxNotebook>(frame, "ID_NOTEBOOK1");
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPageText(0), "Main");
    EXPECT_EQ(notebook->GetPageText(1), "Date-Time");
    EXPECT_EQ(notebook->GetPageText(2), "Options and Help");
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(notebook->GetPage(1)->GetName(), "ID_PANEL2");
    EXPECT_EQ(notebook->GetPage(2)->GetName(), "ID_PANEL3");
    EXPECT_EQ(FindControl<wxStaticText>(frame, "ID_STATICTEXT14")->GetLabel(),
              "Press Alt+NumLock to Show or Hide Calculator");
    for (const char* name : {"ID_TEXTCTRL4", "ID_TEXTCTRL2", "ID_TEXTCTRL3"})
    {
        wxTextCtrl* field = FindControl<wxTextCtrl>(frame, name);
        EXPECT_FALSE(field->IsEditable()) << name;
        EXPECT_TRUE(field->IsEmpty()) << name;
    }
    EXPECT_TRUE(FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON3")->GetValue());
    EXPECT_FALSE(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1")->GetValue());
    EXPECT_EQ(frame->GetDefaultItem(), FindControl<wxButton>(frame, "ID_BUTTON1"));
}

// The menu's accelerators as a user presses them; Alt+F4 and Ctrl+Q are pressed on the whole program.
TEST_F(MainPageTest, F1ShowsTheAboutBox)
{
    frame->Show();
    // A key press reaches the focused window, so the frame must be on screen and hold the focus
    // before F1 is sent.
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen() && expression->HasFocus(); }));
    ASSERT_TRUE(PressKeys("F1"));
    ASSERT_TRUE(WaitFor([this] { return !boxes->boxes.empty(); }));
    EXPECT_EQ(boxes->boxes[0].caption, "About");
    EXPECT_NE(boxes->boxes[0].message.Find("Version 1906"), wxNOT_FOUND) << boxes->boxes[0].message;
}

// The first two fields go in, the others are the texts expected afterwards. resultText is what the
// expression field shows, in the notation of the chosen radio button.
struct CalcCase
{
    std::string expression;
    std::string radio;
    std::string decText;
    std::string hexText;
    // Digits alone: the test adds "0b" for the binary field. The expression field gets no such
    // prefix, so for 5 with ID_RADIOBUTTON2 it holds the bare 64 digits.
    std::string binDigits;
    std::string resultText;
    std::string row;
};

class CalculateTable : public MainPageTest, public ::testing::WithParamInterface<CalcCase>
{
};

TEST_P(CalculateTable, FillsViewsHistoryAndExpression)
{
    const CalcCase& c = GetParam();
    Choose(c.radio.c_str());
    Calculate(c.expression);
    EXPECT_EQ(dec->GetValue(), c.decText);
    EXPECT_EQ(hex->GetValue(), c.hexText);
    EXPECT_EQ(bin->GetValue(), "0b" + c.binDigits);
    EXPECT_EQ(expression->GetValue(), c.resultText);
    EXPECT_EQ(expression->GetInsertionPoint(), expression->GetLastPosition());
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetString(0), c.row);
}

// Each constant spells out 64 bits, highest first: 62 zeros and "11" make 3. Minus one is 64 ones,
// its two's complement form.
const std::string kBin3 = std::string(62, '0') + "11";
const std::string kBin5 = std::string(61, '0') + "101";
const std::string kBinMinus1 = std::string(64, '1');
const std::string kBinNaN = "1" + std::string(63, '0');
const std::string kBinZero = std::string(64, '0');
const std::string kBin7 = std::string(61, '0') + "111";

// A comma is read as the decimal point, so "3,5*2" is listed as "3.5*2" and gives 7. The same rule
// turns "atan2(1,1)" into "atan2(1.1)", one argument instead of two, and the result is nan. An
// empty expression is calculated too and leaves a row with nothing before " = nan". Infinity shows
// as "inf" in decimal but as zero in the other two views.
INSTANTIATE_TEST_SUITE_P(
    Table, CalculateTable,
    ::testing::Values(
        CalcCase{"1+2", "ID_RADIOBUTTON3", "3.00", "0x0000000000000003", kBin3, "3.00", "1+2 = 3.00"},
        CalcCase{"1+2", "ID_RADIOBUTTON1", "3.00", "0x0000000000000003", kBin3, "0x0000000000000003",
                 "1+2 = 0x0000000000000003"},
        CalcCase{"5", "ID_RADIOBUTTON2", "5.00", "0x0000000000000005", kBin5, kBin5,
                 "5 = " + kBin5},
        CalcCase{"3,5*2", "ID_RADIOBUTTON3", "7.00", "0x0000000000000007", kBin7, "7.00", "3.5*2 = 7.00"},
        CalcCase{"-1", "ID_RADIOBUTTON3", "-1.00", "0xFFFFFFFFFFFFFFFF", kBinMinus1, "-1.00", "-1 = -1.00"},
        CalcCase{"atan2(1,1)", "ID_RADIOBUTTON1", "nan", "0x8000000000000000", kBinNaN, "0x8000000000000000",
                 "atan2(1.1) = 0x8000000000000000"},
        CalcCase{"", "ID_RADIOBUTTON3", "nan", "0x8000000000000000", kBinNaN, "nan", " = nan"},
        CalcCase{"1/0", "ID_RADIOBUTTON3", "inf", "0x0000000000000000", kBinZero, "inf", "1/0 = inf"}));

struct GoOnCase
{
    std::string radio;
    std::string expression;
};

class GoOnFromTheResult : public MainPageTest, public ::testing::WithParamInterface<GoOnCase>
{
};

// The result text that a calculation leaves in the field reads back as the same value.
TEST_P(GoOnFromTheResult, ShowsTheSameHexAndBin)
{
    Choose(GetParam().radio.c_str());
    Calculate(GetParam().expression);
    const wxString hexShown = hex->GetValue();
    const wxString binShown = bin->GetValue();
    // The expression field now holds the result text, and "+0" makes it an operand without
    // changing its value. With ID_RADIOBUTTON2 and "5", 64 bare digits ending in 101 are read back
    // and must give 5 again.
    Calculate(expression->GetValue() + "+0");
    EXPECT_EQ(hex->GetValue(), hexShown) << history->GetString(0);
    EXPECT_EQ(bin->GetValue(), binShown) << history->GetString(0);
}

// Crosses three radio buttons with nine values, 27 cases. The values must stay the inner loop,
// because GoOnName takes the index modulo 9.
std::vector<GoOnCase> GoOnCases()
{
    std::vector<GoOnCase> cases;
    for (const char* radio : {"ID_RADIOBUTTON3", "ID_RADIOBUTTON1", "ID_RADIOBUTTON2"})
        for (const char* value : {"0", "5", "-1", "255.9", "2^53", "-2^63", "1e19", "1/0", "0/0"})
            cases.push_back({radio, value});
    return cases;
}

// GoogleTest accepts only letters, digits and underscores in a name, so "2^53" can't serve as one.
// Index 13 lies in the second group of nine with remainder 4 and becomes "Hex4". The 9 must equal
// the number of values in GoOnCases: with ten, indexes 0 and 9 would both be "Dec0", and duplicate
// names are rejected.
std::string GoOnName(const ::testing::TestParamInfo<GoOnCase>& info)
{
    const std::string mode = info.param.radio == "ID_RADIOBUTTON3"   ? "Dec"
                             : info.param.radio == "ID_RADIOBUTTON1" ? "Hex"
                                                                     : "Bin";
    return mode + std::to_string(info.index % 9);
}

INSTANTIATE_TEST_SUITE_P(EachChoice, GoOnFromTheResult, ::testing::ValuesIn(GoOnCases()), GoOnName);

TEST_F(MainPageTest, HexAndBinResultsGoOnCalculating)
{
    for (const char* radio : {"ID_RADIOBUTTON1", "ID_RADIOBUTTON2"})
    {
        Choose(radio);
        Calculate("5");
        Calculate(expression->GetValue() + "*2");
        EXPECT_EQ(hex->GetValue(), "0x000000000000000A") << radio;
        Choose("ID_RADIOBUTTON3");
        Calculate(expression->GetValue());
        EXPECT_EQ(dec->GetValue(), "10.00") << radio;
    }
}

TEST_F(MainPageTest, TakesArgumentsSignsAndLiteralsAsTyped)
{
    // Arguments are separated by semicolons because a comma becomes a decimal point:
    // "roundn(3,14159;2)" rounds 3.14159 to two places. Typographic signs calculate like * and -,
    // yet the row keeps them as typed. The last pair is 255 + 1.
    const std::pair<wxString, wxString> typedAndRow[] = {
        {"max(1;2)", "max(1;2) = 2.00"},
        {"hypot(3;4)", "hypot(3;4) = 5.00"},
        {"roundn(3,14159;2)", "roundn(3.14159;2) = 3.14"},
        {wxString::FromUTF8("6×7"), wxString::FromUTF8("6×7 = 42.00")},
        {wxString::FromUTF8("10−3"), wxString::FromUTF8("10−3 = 7.00")},
        {wxString::FromUTF8("2 – 1"), wxString::FromUTF8("2 – 1 = 1.00")},
        {wxString::FromUTF8("3·4"), wxString::FromUTF8("3·4 = 12.00")},
        {"0xFF+0b1", "0xFF+0b1 = 256.00"},
    };
    for (const auto& [typed, row] : typedAndRow)
    {
        Calculate(typed);
        EXPECT_EQ(history->GetString(0), row);
    }
}

TEST_F(MainPageTest, HistoryIsNewestFirstAndRecallsTheExpression)
{
    Calculate("1+1");
    Calculate("2+2");
    Calculate("3+3");
    ASSERT_EQ(history->GetCount(), 3u);
    EXPECT_EQ(history->GetString(0), "3+3 = 6.00");
    EXPECT_EQ(history->GetString(1), "2+2 = 4.00");
    EXPECT_EQ(history->GetString(2), "1+1 = 2.00");

    // Row 1 reads "2+2 = 4.00", but only the typed part comes back into the field. The 6.00 below
    // is still from "3+3".
    ActivateHistoryRow(history, 1);
    EXPECT_EQ(history->GetSelection(), 1);
    EXPECT_EQ(expression->GetValue(), "2+2");
    EXPECT_EQ(dec->GetValue(), "6.00") << "recall starts no calculation";
    EXPECT_EQ(history->GetCount(), 3u);
}

TEST_F(MainPageTest, DoubleClickWithoutSelectionDoesNothing)
{
    Calculate("1+1");
    history->SetSelection(wxNOT_FOUND);
    expression->ChangeValue("typed");
    SendCommand(history->GetWindow(), wxEVT_LISTBOX_DCLICK);
    EXPECT_EQ(expression->GetValue(), "typed");
}

TEST_F(MainPageTest, ClearEmptiesTheHistory)
{
    Calculate("1+1");
    Calculate("2+2");
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON2"), wxEVT_BUTTON);
    EXPECT_EQ(history->GetCount(), 0u);
    // The new row takes index 0 and must recall its own expression, not the one that stood there
    // before clearing.
    Calculate("4+4");
    ActivateHistoryRow(history, 0);
    EXPECT_EQ(expression->GetValue(), "4+4");
}

TEST_F(MainPageTest, RadioChoiceTakesEffectAtTheNextCalculation)
{
    Calculate("10");
    // The choice alone leaves the old result text standing. The decimal field stays decimal
    // whatever is chosen.
    Choose("ID_RADIOBUTTON1");
    EXPECT_EQ(expression->GetValue(), "10.00");
    Calculate("10");
    EXPECT_EQ(expression->GetValue(), "0x000000000000000A");
    EXPECT_EQ(dec->GetValue(), "10.00");
}

TEST_F(MainPageTest, DecimalResultIsTheNextInput)
{
    // The next calculation reads the shown text, not the full value behind it: 2*pi is 6.2831...,
    // but the button then calculates 6.28.
    Calculate("2*pi");
    EXPECT_EQ(expression->GetValue(), "6.28");
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON1"), wxEVT_BUTTON);
    EXPECT_EQ(history->GetString(0), "6.28 = 6.28");
}

// What a person does between two calculations typed with Enter.
enum class Visit
{
    Nothing,
    DateTimePage,
    OptionsPage,
    ArrowsOnTheTabs,
    HotkeyHideAndShow,
};

// The helpers use ASSERT macros, which return only from the function they are in, so callers wrap
// them in ASSERT_NO_FATAL_FAILURE to end the test too.
class AfterVisit : public MainPageTest, public ::testing::WithParamInterface<Visit>
{
protected:
    // Types the text over the field's content and presses Enter, as a person does.
    void TypeAndEnter(const char* text)
    {
        ASSERT_TRUE(ClickInto(expression));
        // The field may still hold an earlier result; with all of it selected, the first key
        // replaces it.
        expression->SelectAll();
        ASSERT_TRUE(PressKeys(text));
        ASSERT_TRUE(PressKeys("Return"));
    }

    // Calculates 6*7 with Enter, then leaves the "Main" page, or the window, with the keyboard and comes back.
    void CalculateThenVisit()
    {
        frame->Show();
        ASSERT_NO_FATAL_FAILURE(TypeAndEnter("6 asterisk 7"));
        ASSERT_TRUE(WaitFor([this] { return expression->GetValue() == "42.00"; })) << expression->GetValue();
        wxNotebook* notebook = FindControl<wxNotebook>(frame, "ID_NOTEBOOK1");
        switch (GetParam())
        {
        case Visit::Nothing:
            break;
        case Visit::DateTimePage:
        case Visit::OptionsPage:
        {
            // The notebook starts on page 0, so the page index is also the number of key presses
            // each way.
            const int page = GetParam() == Visit::DateTimePage ? 1 : 2;
            for (int press = 0; press < page; ++press)
                ASSERT_TRUE(PressKeys("ctrl+Next"));
            // Without this wait the check for page 0 at the end could pass before the notebook had
            // moved at all.
            ASSERT_TRUE(WaitFor([notebook, page] { return notebook->GetSelection() == page; }));
            for (int press = 0; press < page; ++press)
                ASSERT_TRUE(PressKeys("ctrl+Prior"));
            break;
        }
        case Visit::ArrowsOnTheTabs:
            ASSERT_TRUE(PressKeys("shift+Tab"));
            ASSERT_TRUE(WaitFor([notebook] { return notebook->HasFocus(); }));
            ASSERT_TRUE(PressKeys("Right"));
            ASSERT_TRUE(WaitFor([notebook] { return notebook->GetSelection() == 1; }));
            ASSERT_TRUE(PressKeys("Left"));
            break;
        case Visit::HotkeyHideAndShow:
            ASSERT_TRUE(PressKeys("alt+Num_Lock"));
            // The hiding must be seen before the second press, or the wait for the window to be
            // shown could succeed on its old state.
            ASSERT_TRUE(WaitFor([this] { return !frame->IsShown(); }));
            ASSERT_TRUE(PressKeys("alt+Num_Lock"));
            ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
            break;
        }
        ASSERT_TRUE(WaitFor([notebook] { return notebook->GetSelection() == 0; }));
        // The callers go on typing, one of them without a click first, so the focus must be back
        // in the field.
        ASSERT_TRUE(WaitFor([this] { return expression->HasFocus(); }));
    }
};

TEST_P(AfterVisit, EnterCalculatesAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(CalculateThenVisit());
    ASSERT_NO_FATAL_FAILURE(TypeAndEnter("2 plus 3"));
    // Enter calculates while it is handled: nothing typed after it can come first.
    ProcessPendingEvents();
    EXPECT_EQ(dec->GetValue(), "5.00");
    EXPECT_EQ(expression->GetValue(), "5.00");
    EXPECT_EQ(history->GetString(0), "2+3 = 5.00");
}

// Typing goes on from the result where the caret was left: after a page visit the page's field has it as
// it was, while the window brought back by the hotkey offers the whole text to be typed over.
TEST_P(AfterVisit, TypingGoesOnFromTheResultAsLeft)
{
    ASSERT_NO_FATAL_FAILURE(CalculateThenVisit());
    ASSERT_TRUE(PressKeys("asterisk 2 Return"));
    ProcessPendingEvents();
    // With the caret behind "42.00" the keys make "42.00*2". With the whole text selected the
    // first key replaces it, leaving "*2", which has no left operand and gives nan.
    const bool typedOver = GetParam() == Visit::HotkeyHideAndShow;
    EXPECT_EQ(history->GetString(0), typedOver ? "*2 = nan" : "42.00*2 = 84.00");
}

// The array follows the order of the Visit enumerators, whose values index it. A new enumerator
// needs its name here, or the index runs past the end.
std::string VisitName(const ::testing::TestParamInfo<Visit>& info)
{
    const char* const names[] = {"Nothing", "DateTimePage", "OptionsPage", "ArrowsOnTheTabs", "HotkeyHideAndShow"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Visits, AfterVisit,
                         ::testing::Values(Visit::Nothing, Visit::DateTimePage, Visit::OptionsPage,
                                           Visit::ArrowsOnTheTabs, Visit::HotkeyHideAndShow),
                         VisitName);
}
