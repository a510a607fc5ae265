/*
 * Drives the date page of the main window through its controls and checks what it writes back. The
 * fixture opens the page and keeps pointers to the two date fields, the unit list, the unit fields
 * and the calendar; the tests fill these, press a button by name and then compare field texts and
 * the recorded message boxes. "ID_BUTTON4" writes the difference of the two dates into the unit
 * fields, "ID_BUTTON7" sets the first date to the second plus the span, and "ID_BUTTON8" sets the
 * second to the first minus the span. Tests expecting an error must empty the shared box list
 * before the next step, or later checks would see old boxes. A derived fixture repeats the work in
 * a time zone with summer time, where a day and 24 hours can differ.
 */
#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "platform/program_font.h"
#include "tests/unit/unit_support.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
const char* const kDefaultFormat = "%d.%m.%Y %H:%M:%S";

// Value fields by unit index: seconds, minutes, hours, days, weeks, months, years.
const int kUnits = 7;
// The numbers in the control names do not follow the unit order, so the position in this array is
// what ties a field to its row in the check list. Days are "ID_TEXTCTRL11" at index 3 and weeks
// "ID_TEXTCTRL7" at index 4.
const char* const kUnitFieldNames[kUnits] = {"ID_TEXTCTRL14", "ID_TEXTCTRL13", "ID_TEXTCTRL12", "ID_TEXTCTRL11",
                                             "ID_TEXTCTRL7",  "ID_TEXTCTRL15", "ID_TEXTCTRL16"};

// Joins the pieces instead of using a format call, so percent signs in the typed text or in the
// date format reach the expected message unchanged.
wxString DateError(const wxString& text, const wxString& format)
{
    return "Date " + text + " can not be parsed. Specify date according to format \"" + format + "\"!";
}

wxString DecimalError(const wxString& text)
{
    return "Decimal value " + text + " can not be parsed.";
}

const char* const kOutOfYearsError = "The resulting date lies outside the years 1 to 9999.";

// Two dates, the units checked, and what the lower "Calc" writes into the unit fields by index (seconds,
// minutes, hours, days, weeks, months, years).
struct DifferenceCase
{
    std::vector<int> checked;
    // The dates may stand in either order: the page shows the size of the difference, without a
    // sign.
    const char* firstText;
    const char* secondText;
    // A unit that is not checked expects "", because the calculation empties its field.
    const char* texts[kUnits];
};

class DateTimePageTest : public FrameTest
{
protected:
    // The page has to be shown before the lookups, since the calendar does not exist until then. A
    // null pointer fails the assertion here, and GoogleTest then skips the test body instead of
    // letting it use the pointer.
    void SetUp() override
    {
        FrameTest::SetUp();
        frame = CreateFrame();
        ShowPage(frame, 1);
        first = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL9");
        second = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL10");
        units = FindControl<wxCheckListBox>(frame, "ID_CHECKLISTBOX1");
        calendar = FindControl<wxCalendarCtrl>(frame, "ID_CALENDARCTRL1");
        for (int unit = 0; unit < kUnits; ++unit)
            fields[unit] = FindControl<wxTextCtrl>(frame, kUnitFieldNames[unit]);
        ASSERT_TRUE(first && second && units && calendar);
    }

    void Click(const char* button)
    {
        SendCommand(FindControl<wxButton>(frame, button), wxEVT_BUTTON);
    }

    // Checks exactly the given units, as clicks in the list would, one event per change.
    void CheckUnits(const std::vector<int>& checked)
    {
        // Units already in the wanted state are passed over, so the page gets no event for them,
        // just as a user would not click them.
        for (int unit = 0; unit < kUnits; ++unit)
        {
            const bool wanted = std::find(checked.begin(), checked.end(), unit) != checked.end();
            if (units->IsChecked(unit) == wanted)
                continue;
            units->Check(unit, wanted);
            // wxCheckListBox::Check changes the box without sending an event. The page would not
            // learn of the change and would leave the unit fields enabled or disabled as before,
            // so the event is built and delivered by hand.
            wxCommandEvent event(wxEVT_CHECKLISTBOX, units->GetId());
            event.SetEventObject(units);
            event.SetInt(unit);
            units->GetEventHandler()->ProcessEvent(event);
        }
    }

    // Each difference through the page, over old texts in every unit field.
    void ExpectDifferences(const std::vector<DifferenceCase>& cases)
    {
        for (const DifferenceCase& c : cases)
        {
            SCOPED_TRACE(wxString::Format("%s to %s", c.firstText, c.secondText).utf8_str().data());
            CheckUnits(c.checked);
            // The old text makes an untouched field show up: a checked unit must be overwritten
            // with its number and an unchecked one with an empty text.
            for (wxTextCtrl* field : fields)
                field->SetValue("old");
            first->SetValue(c.firstText);
            second->SetValue(c.secondText);
            Click("ID_BUTTON4");
            EXPECT_TRUE(boxes->boxes.empty());
            for (int unit = 0; unit < kUnits; ++unit)
                EXPECT_EQ(fields[unit]->GetValue(), c.texts[unit]) << "unit " << unit;
        }
    }

    // Types the format into its field on page 2 and presses the save button. The new format stays
    // in force for the rest of the test, so steps that rely on the default format have to come
    // first.
    void SaveDateTimeFormat(const wxString& format)
    {
        FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL8")->SetValue(format);
        Click("ID_BUTTON3");
    }

    void ExpectOneBox(const wxString& message)
    {
        // A wrong count returns from this helper before element 0 is read, but the calling test
        // goes on, and the list is then not emptied.
        ASSERT_EQ(boxes->boxes.size(), 1u);
        EXPECT_EQ(boxes->boxes[0].message, message);
        EXPECT_EQ(boxes->boxes[0].caption, "Error");
        EXPECT_EQ(boxes->boxes[0].style, wxICON_ERROR);
        // Emptied so that the next action in the same test starts from zero boxes.
        boxes->boxes.clear();
    }

    // These pointers do not own the controls; wxWidgets destroys child windows together with their
    // parent.
    wxTextCtrl* first = nullptr;
    wxTextCtrl* second = nullptr;
    wxCheckListBox* units = nullptr;
    wxCalendarCtrl* calendar = nullptr;
    wxTextCtrl* fields[kUnits] = {};
};
}

// Uses the plain frame fixture because DateTimePageTest already shows the page in its SetUp. The
// calendar is missing before the page is shown and present after it, which tells that the page is
// filled on first showing. Filling it must neither resize the frame nor put a control outside the
// panel's client area.
TEST_F(FrameTest, DateTimePageIsFilledWhenFirstShownInsideTheSameWindow)
{
    frame = CreateFrame();
    frame->Show();
    ProcessPendingEvents();
    EXPECT_EQ(wxWindow::FindWindowByName("ID_CALENDARCTRL1", frame), nullptr);
    const wxSize before = frame->GetSize();
    ShowPage(frame, 1);
    EXPECT_NE(wxWindow::FindWindowByName("ID_CALENDARCTRL1", frame), nullptr);
    EXPECT_EQ(frame->GetSize(), before);
    wxWindow* page = FindControl<wxWindow>(frame, "ID_PANEL2");
    const wxRect inside(page->GetClientSize());
    for (wxWindow* control : page->GetChildren())
        EXPECT_TRUE(inside.Contains(control->GetRect())) << control->GetName();
}

TEST_F(DateTimePageTest, PageControlsAsBuilt)
{
    ASSERT_EQ(units->GetCount(), 7u);
    const char* const items[kUnits] = {"seconds", "minutes", "hours", "days", "weeks", "months", "years"};
    for (unsigned unit = 0; unit < kUnits; ++unit)
        EXPECT_EQ(units->GetString(unit), items[unit]);
    EXPECT_EQ(FindControl<wxStaticText>(frame, "ID_STATICTEXT16")->GetLabel(), "months");
    EXPECT_EQ(FindControl<wxStaticText>(frame, "ID_STATICTEXT17")->GetLabel(), "years");

    for (const char* name : {"ID_TEXTCTRL9", "ID_BUTTON5", "ID_BUTTON7", "ID_TEXTCTRL10", "ID_BUTTON6", "ID_BUTTON8",
                             "ID_CHECKLISTBOX1", "ID_TEXTCTRL16", "ID_STATICTEXT17", "ID_TEXTCTRL15",
                             "ID_STATICTEXT16", "ID_TEXTCTRL7", "ID_STATICTEXT9", "ID_STATICTEXT10", "ID_TEXTCTRL12",
                             "ID_STATICTEXT11", "ID_TEXTCTRL13", "ID_STATICTEXT12", "ID_TEXTCTRL14", "ID_STATICTEXT13",
                             "ID_BUTTON4"})
    {
        wxWindow* control = FindControl<wxWindow>(frame, name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetFont(), ProgramFont(10)) << name;
    }
    // These two keep the toolkit's default font for their kind of control, unlike the controls in
    // the list above.
    for (const char* name : {"ID_TEXTCTRL11", "ID_CALENDARCTRL1"})
    {
        wxWindow* control = FindControl<wxWindow>(frame, name);
        EXPECT_EQ(control->GetFont(), control->GetDefaultAttributes().font) << name;
    }

    EXPECT_EQ(first->GetValue(), "");
    EXPECT_EQ(second->GetValue(), "");
    EXPECT_EQ(calendar->GetDate().GetDateOnly(), wxDateTime::Today());
}

TEST_F(DateTimePageTest, PickWritesTheCalendarDayAtMidnight)
{
    // The clock time given here must not reach the field: 13:45:10 on 15 March comes out as
    // 00:00:00.
    calendar->SetDate(wxDateTime(15, wxDateTime::Mar, 2021, 13, 45, 10));
    Click("ID_BUTTON5");
    EXPECT_EQ(first->GetValue(), "15.03.2021 00:00:00");
    calendar->SetDate(wxDateTime(29, wxDateTime::Feb, 2024));
    Click("ID_BUTTON6");
    EXPECT_EQ(second->GetValue(), "29.02.2024 00:00:00");
    EXPECT_EQ(first->GetValue(), "15.03.2021 00:00:00");

    // The calendar still holds 29 February 2024 from the step before, so only the format changes:
    // the same day now reads 2024-02-29.
    SaveDateTimeFormat("%Y-%m-%d");
    Click("ID_BUTTON5");
    EXPECT_EQ(first->GetValue(), "2024-02-29");
    EXPECT_TRUE(boxes->boxes.empty());
}

// An empty format yields an empty text, which replaces the old date without a message box. Reading
// a date with an empty format is an error instead, as UnreadableDatesGiveTheDateError checks.
TEST_F(DateTimePageTest, PickWithAnEmptyFormatEmptiesTheField)
{
    first->SetValue("01.01.2021 00:00:00");
    SaveDateTimeFormat("");
    Click("ID_BUTTON5");
    EXPECT_EQ(first->GetValue(), "");
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(DateTimePageTest, UnreadableDatesGiveTheDateError)
{
    // A null format leaves the current one in place, and a saved format carries over to the
    // following cases, so the null cases must stay ahead of the others. The text "%s 100%" checks
    // that typed percent signs appear literally in the message. In the last two cases the dates
    // are fine and the format is what cannot be used.
    const struct
    {
        const char* format;
        const char* firstText;
        const char* secondText;
        const char* shownText;
        const char* shownFormat;
    } cases[] = {
        {nullptr, "", "01.01.2021 00:00:00", "", kDefaultFormat},
        {nullptr, "31.02.2021 00:00:00", "01.01.2021 00:00:00", "31.02.2021 00:00:00", kDefaultFormat},
        {nullptr, "01.01.2021 00:00:00", "tomorrow", "tomorrow", kDefaultFormat},
        {nullptr, "01.01.2021 00:00:00", "%s 100%", "%s 100%", kDefaultFormat},
        {"", "01.01.2021 00:00:00", "01.01.2021 00:00:00", "01.01.2021 00:00:00", ""},
        {"%d.%m.%", "01.01.2021 00:00:00", "01.01.2021 00:00:00", "01.01.2021 00:00:00", "%d.%m.%"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format("first \"%s\", second \"%s\"", c.firstText, c.secondText).utf8_str().data());
        if (c.format)
            SaveDateTimeFormat(c.format);
        CheckUnits({0});
        // This text has to survive, which shows that a failed calculation does not touch the unit
        // fields.
        fields[0]->SetValue("keep");
        first->SetValue(c.firstText);
        second->SetValue(c.secondText);
        Click("ID_BUTTON4");
        ExpectOneBox(DateError(c.shownText, c.shownFormat));
        EXPECT_EQ(fields[0]->GetValue(), "keep");

        // The shifts stop at the unreadable source date before reading the unit fields.
        if (wxString(c.firstText) == c.shownText)
        {
            Click("ID_BUTTON8");
            ExpectOneBox(DateError(c.shownText, c.shownFormat));
            EXPECT_EQ(second->GetValue(), c.secondText);
        }
        // With the empty and the cut-off format both dates equal the shown text, so both shift
        // buttons are tried. Otherwise only the shift that starts from the bad date is.
        if (wxString(c.secondText) == c.shownText)
        {
            Click("ID_BUTTON7");
            ExpectOneBox(DateError(c.shownText, c.shownFormat));
            EXPECT_EQ(first->GetValue(), c.firstText);
        }
    }
}

TEST_F(DateTimePageTest, TrailingTextAfterTheDateIsIgnored)
{
    CheckUnits({2});
    first->SetValue("01.02.2021 10:00:00 and more");
    second->SetValue("01.02.2021 13:00:00");
    Click("ID_BUTTON4");
    EXPECT_TRUE(boxes->boxes.empty());
    EXPECT_EQ(fields[2]->GetValue(), "3");
}

TEST_F(DateTimePageTest, DifferenceSplitsIntoTheCheckedUnits)
{
    // Larger units are taken out first and the rest goes to the smaller ones. In the first case 1
    // day 2:03:04 gives 26 hours, and the remaining 3 minutes 4 seconds become 184 seconds. What
    // is smaller than the smallest checked unit is dropped, so the second case gives 1 day. For
    // 1900 to 2100 there are 73049 days: 10435 weeks and 4 days, or 6311433600 seconds.
    ExpectDifferences({
        {{0, 2}, "01.01.2021 00:00:00", "02.01.2021 02:03:04", {"184", "", "26", "", "", "", ""}},
        {{3}, "02.01.2021 02:03:04", "01.01.2021 00:00:00", {"", "", "", "1", "", "", ""}},
        {{0, 1, 2, 3, 4, 5, 6}, "01.01.2021 00:00:00", "01.01.2021 00:00:00", {"0", "0", "0", "0", "0", "0", "0"}},
        {{}, "01.01.2021 00:00:00", "09.01.2021 00:00:00", {"", "", "", "", "", "", ""}},
        // Before 1970 and after 2038, with more seconds than 32 bits hold.
        {{0}, "01.01.1900 00:00:00", "01.01.2100 00:00:00", {"6311433600", "", "", "", "", "", ""}},
        {{3, 4}, "01.01.2100 00:00:00", "01.01.1900 00:00:00", {"", "", "", "4", "10435", "", ""}},
        {{0}, "19.01.2038 03:14:00", "19.01.2038 03:15:00", {"60", "", "", "", "", "", ""}},
    });
}

TEST_F(DateTimePageTest, NinetySecondsBackAcrossTheNewYearAndForwardAgain)
{
    CheckUnits({0});
    fields[0]->SetValue("90");
    first->SetValue("01.01.2021 00:00:00");
    Click("ID_BUTTON8");
    EXPECT_EQ(second->GetValue(), "31.12.2020 23:58:30");
    // Emptying the first date proves that the next click writes it anew from the second date and
    // does not merely leave the old text.
    first->SetValue("");
    Click("ID_BUTTON7");
    EXPECT_EQ(first->GetValue(), "01.01.2021 00:00:00");
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(DateTimePageTest, ShiftAcross1970And2038)
{
    // Weeks and days on the calendar keep the clock time, before 1970 and after 2038 too.
    CheckUnits({3, 4});
    // 4200 weeks and 3 days are 29403 days. From 1 January 1960, 80 years take 29220 of them, and
    // the other 183 lead to 2 July 2040.
    fields[4]->SetValue("4200");
    fields[3]->SetValue("3");
    second->SetValue("01.01.1960 12:00:00");
    Click("ID_BUTTON7");
    EXPECT_EQ(first->GetValue(), "02.07.2040 12:00:00");
    second->SetValue("");
    Click("ID_BUTTON8");
    EXPECT_EQ(second->GetValue(), "01.01.1960 12:00:00");

    CheckUnits({3});
    fields[3]->SetValue("15");
    first->SetValue("05.01.1970 12:00:00");
    Click("ID_BUTTON8");
    EXPECT_EQ(second->GetValue(), "21.12.1969 12:00:00");
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(DateTimePageTest, UnitValueTexts)
{
    // A leading blank or sign is accepted; trailing characters, fractions, hexadecimal and empty
    // texts are not. 2147483648 is one more than a signed 32-bit integer holds. A refused value
    // counts as zero, so after its error box the date is still written, unshifted.
    const struct
    {
        const char* text;
        const char* result; // first date = second date + span
        bool error;
    } cases[] = {
        {" 5", "01.01.2021 00:00:05", false},
        {"-2", "31.12.2020 23:59:58", false},
        {"+3", "01.01.2021 00:00:03", false},
        {"5 ", "01.01.2021 00:00:00", true},
        {"5.5", "01.01.2021 00:00:00", true},
        {"0x10", "01.01.2021 00:00:00", true},
        {"", "01.01.2021 00:00:00", true},
        {"2147483648", "01.01.2021 00:00:00", true},
    };
    CheckUnits({0});
    second->SetValue("01.01.2021 00:00:00");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        fields[0]->SetValue(c.text);
        first->SetValue("");
        Click("ID_BUTTON7");
        if (c.error)
            ExpectOneBox(DecimalError(c.text));
        // ExpectOneBox has emptied the list in the error cases, so this line checks the accepted
        // values for having raised no box.
        EXPECT_TRUE(boxes->boxes.empty());
        EXPECT_EQ(first->GetValue(), c.result);
    }
}

// A field that cannot be read gives its own box and is left out of the span, while the readable
// ones still count: 90 seconds are subtracted although days and minutes fail. The boxes come from
// the larger unit to the smaller, days before minutes. The hours field holds bad text too, but
// hours are not checked, so it gives no box.
TEST_F(DateTimePageTest, FailingUnitFieldsEachGiveTheDecimalErrorAndTheRestCounts)
{
    CheckUnits({0, 1, 3});
    fields[3]->SetValue("x");
    fields[1]->SetValue("");
    fields[0]->SetValue("90");
    fields[2]->SetValue("not read");
    first->SetValue("01.01.2021 00:00:00");
    Click("ID_BUTTON8");
    ASSERT_EQ(boxes->boxes.size(), 2u);
    EXPECT_EQ(boxes->boxes[0].message, DecimalError("x"));
    EXPECT_EQ(boxes->boxes[1].message, DecimalError(""));
    EXPECT_EQ(second->GetValue(), "31.12.2020 23:58:30");
}

TEST_F(DateTimePageTest, ShiftOutsideTheYears1To9999GivesAnError)
{
    CheckUnits({0});
    second->SetValue("31.12.9999 23:59:00");
    // 59 seconds reach the last second of year 9999, and the 60 used below would pass it by one.
    // The refused shift must leave the result of the accepted one in place.
    fields[0]->SetValue("59");
    Click("ID_BUTTON7");
    EXPECT_EQ(first->GetValue(), "31.12.9999 23:59:59");
    EXPECT_TRUE(boxes->boxes.empty());

    fields[0]->SetValue("60");
    Click("ID_BUTTON7");
    ExpectOneBox(kOutOfYearsError);
    EXPECT_EQ(first->GetValue(), "31.12.9999 23:59:59");

    // One second short of a full minute into year 1, so taking 60 seconds off lands in the year
    // before it.
    first->SetValue("01.01.0001 00:00:59");
    Click("ID_BUTTON8");
    ExpectOneBox(kOutOfYearsError);
    EXPECT_EQ(second->GetValue(), "31.12.9999 23:59:00");

    CheckUnits({4});
    // The largest signed 32-bit value is a readable number, so the error must be about the years
    // and not about the decimal text. The same span in days, seven times as many, no longer fits
    // into 32 bits.
    fields[4]->SetValue("2147483647");
    first->SetValue("01.01.2021 00:00:00");
    Click("ID_BUTTON8");
    ExpectOneBox(kOutOfYearsError);
}

TEST_F(DateTimePageTest, CheckStatesDriveWhichFieldsAreEnabled)
{
    // A first start checks only seconds.
    for (int unit = 0; unit < kUnits; ++unit)
    {
        EXPECT_EQ(units->IsChecked(unit), unit == 0) << unit;
        EXPECT_EQ(fields[unit]->IsEnabled(), unit == 0) << unit;
    }
    // Each entry starts from the state the one before it left, so the list covers changes in both
    // directions, including from everything checked to nothing checked.
    for (const std::vector<int>& checked :
         std::vector<std::vector<int>>{{1, 3}, {0, 1, 2, 3, 4, 5, 6}, {}, {4}, {2, 0}, {5}, {6, 3}})
    {
        CheckUnits(checked);
        for (int unit = 0; unit < kUnits; ++unit)
        {
            const bool wanted = std::find(checked.begin(), checked.end(), unit) != checked.end();
            EXPECT_EQ(fields[unit]->IsEnabled(), wanted) << unit;
        }
    }
}

TEST_F(DateTimePageTest, UncheckingKeepsTheTextUntilTheNextDifference)
{
    CheckUnits({0, 1});
    fields[1]->SetValue("7");
    CheckUnits({0});
    EXPECT_FALSE(fields[1]->IsEnabled());
    EXPECT_EQ(fields[1]->GetValue(), "7");

    // The dates lie 1 minute 30 seconds apart. With minutes unchecked the whole span goes into
    // seconds, giving 90, and the calculation clears the 7 that unchecking had left.
    first->SetValue("01.01.2021 00:00:00");
    second->SetValue("01.01.2021 00:01:30");
    Click("ID_BUTTON4");
    EXPECT_EQ(fields[1]->GetValue(), "");
    EXPECT_EQ(fields[0]->GetValue(), "90");
}

// With an empty span the target gets the source date after it has been read and formatted again,
// so the trailing "later" is lost. The bad text in the seconds field raises no box because the
// unit is unchecked.
TEST_F(DateTimePageTest, WithNoUnitCheckedAShiftCopiesTheDate)
{
    CheckUnits({});
    fields[0]->SetValue("not read");
    second->SetValue("01.02.2021 10:00:00 later");
    Click("ID_BUTTON7");
    EXPECT_EQ(first->GetValue(), "01.02.2021 10:00:00");
    EXPECT_TRUE(boxes->boxes.empty());
}

namespace
{
// The page in a time zone with summer time, as a user's TZ sets it; the toolkit has seen another zone first.
class DateTimePageInBerlinTest : public DateTimePageTest
{
protected:
    void SetUp() override
    {
        // The zone is set and tzset called before the frame is created, so that the page is built
        // and used entirely in Berlin time. The C library takes over a changed TZ at tzset.
        zone = std::make_unique<ScopedEnv>("TZ", std::string("Europe/Berlin"));
        tzset();
        DateTimePageTest::SetUp();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the frame's fixture is torn down while Berlin time still holds,
        // and only then is the variable's guard released. tzset comes last so that it reads the
        // environment as the guard leaves it.
        DateTimePageTest::TearDown();
        zone.reset();
        tzset();
    }

    // Writes the values into the unit fields, checking exactly those units.
    void TypeSpan(const std::vector<std::pair<int, const char*>>& values)
    {
        std::vector<int> checked;
        for (const auto& [unit, text] : values)
            checked.push_back(unit);
        // Units are checked before the texts are typed, so the values go into fields that are
        // already enabled.
        CheckUnits(checked);
        for (const auto& [unit, text] : values)
            fields[unit]->SetValue(text);
    }

    std::unique_ptr<ScopedEnv> zone;
};
}

TEST_F(DateTimePageInBerlinTest, DifferenceCountsCalendarUnitsOnTheCalendarAndClockUnitsAsElapsedTime)
{
    // Years, months and days are counted from the earlier date on the calendar. From 14.07.1990,
    // 34 years lead to 14.07.2024, 11 months to 14.06.2025 and 29 days to 13.07.2025. A month or
    // year step that meets a missing day stops at the month's end, so 31 January to 28 February is
    // 1 month and 0 days.
    ExpectDifferences({
        // March has 31 days, and 743 hours: the clock went forward an hour on 30 March.
        {{3}, "01.03.2025 00:00:00", "01.04.2025 00:00:00", {"", "", "", "31", "", "", ""}},
        {{2, 3}, "01.03.2025 00:00:00", "01.04.2025 00:00:00", {"", "", "0", "31", "", "", ""}},
        {{2}, "01.03.2025 00:00:00", "01.04.2025 00:00:00", {"", "", "743", "", "", "", ""}},
        {{3}, "29.03.2025 12:00:00", "30.03.2025 12:00:00", {"", "", "", "1", "", "", ""}},
        {{2}, "29.03.2025 12:00:00", "30.03.2025 12:00:00", {"", "", "23", "", "", "", ""}},
        // An age, and a span of years and months with days and hours.
        {{6, 5, 3}, "14.07.1990 00:00:00", "13.07.2025 00:00:00", {"", "", "", "29", "", "11", "34"}},
        {{6, 5, 3, 2}, "25.08.2023 20:30:00", "10.05.2020 08:00:00", {"", "", "12", "15", "", "3", "3"}},
        // Month ends and the leap day.
        {{5, 3}, "31.01.2025 00:00:00", "28.02.2025 00:00:00", {"", "", "", "0", "", "1", ""}},
        {{6, 3}, "29.02.2024 00:00:00", "28.02.2025 00:00:00", {"", "", "", "0", "", "", "1"}},
    });
}

TEST_F(DateTimePageInBerlinTest, ShiftMovesTheCalendarDateThenAddsElapsedTime)
{
    // One day back from noon on 30 March keeps the clock at 12:00, while 24 hours back gives
    // 11:00, because that day was an hour short. The span of 34 years, 11 months and 29 days taken
    // from 13.07.2025 passes 13.07.1991 and 13.08.1990 and ends on 15.07.1990, a day after the
    // date it was added to.
    const struct
    {
        std::vector<std::pair<int, const char*>> span;
        const char* from;
        const char* button; // ID_BUTTON7: first = second + span; ID_BUTTON8: second = first - span
        const char* to;
    } cases[] = {
        {{{3, "1"}}, "30.03.2025 12:00:00", "ID_BUTTON8", "29.03.2025 12:00:00"},
        {{{2, "24"}}, "30.03.2025 12:00:00", "ID_BUTTON8", "29.03.2025 11:00:00"},
        {{{5, "1"}}, "31.01.2025 00:00:00", "ID_BUTTON7", "28.02.2025 00:00:00"},
        {{{6, "1"}}, "29.02.2024 00:00:00", "ID_BUTTON7", "28.02.2025 00:00:00"},
        {{{6, "34"}, {5, "11"}, {3, "29"}}, "14.07.1990 00:00:00", "ID_BUTTON7", "13.07.2025 00:00:00"},
        // Going back by the same span need not come back to the start.
        {{{6, "34"}, {5, "11"}, {3, "29"}}, "13.07.2025 00:00:00", "ID_BUTTON8", "15.07.1990 00:00:00"},
        // A day on from 02:30 lands in the hour the clock skips: as the clock shows it once put forward.
        {{{3, "1"}}, "29.03.2025 02:30:00", "ID_BUTTON7", "30.03.2025 03:30:00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s from %s", c.button, c.from).utf8_str().data());
        TypeSpan(c.span);
        // The button decides the direction, so the source and target fields are derived from its
        // name.
        wxTextCtrl* source = wxString(c.button) == "ID_BUTTON7" ? second : first;
        wxTextCtrl* target = source == second ? first : second;
        source->SetValue(c.from);
        target->SetValue("");
        Click(c.button);
        EXPECT_TRUE(boxes->boxes.empty());
        EXPECT_EQ(target->GetValue(), c.to);
    }
}

TEST_F(DateTimePageTest, DatesOutsideTheYears1To9999GiveTheDateError)
{
    CheckUnits({3});
    fields[3]->SetValue("1");
    // Besides year 0, a seconds value of 60 is refused, at the end of year 9999 as well as in the
    // middle of 2025. It is not carried over into the next minute.
    for (const char* text : {"01.03.0000 00:00:00", "31.12.9999 23:59:60", "30.06.2025 12:00:60"})
    {
        SCOPED_TRACE(text);
        first->SetValue(text);
        second->SetValue("01.01.2021 00:00:00");
        fields[3]->SetValue("1");
        Click("ID_BUTTON4");
        ExpectOneBox(DateError(text, kDefaultFormat));
        EXPECT_EQ(fields[3]->GetValue(), "1");
        Click("ID_BUTTON8");
        ExpectOneBox(DateError(text, kDefaultFormat));
        EXPECT_EQ(second->GetValue(), "01.01.2021 00:00:00");
    }
    // The years 1 and 9999 themselves are read; a shift past them says so and writes nothing.
    first->SetValue("01.01.0001 00:00:00");
    // From year 1 to the last day of 9999 there are 9998 full years, and the remaining days are
    // dropped since only years are checked. Adding those years to 9999 then goes far past the
    // limit.
    second->SetValue("31.12.9999 00:00:00");
    CheckUnits({6});
    fields[6]->SetValue("9998");
    Click("ID_BUTTON4");
    EXPECT_TRUE(boxes->boxes.empty());
    EXPECT_EQ(fields[6]->GetValue(), "9998");
    Click("ID_BUTTON7");
    ExpectOneBox(kOutOfYearsError);
    EXPECT_EQ(first->GetValue(), "01.01.0001 00:00:00");
}

// Checks where the keyboard focus ends after several failed fields. Fields are read from years
// down to seconds; years are fine, so months is the first to fail and must get the focus.
TEST_F(DateTimePageTest, TheFirstUnitFieldThatCouldNotBeReadHasTheKeyboardOnceTheBoxesAreClosed)
{
    frame->Show();
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    CheckUnits({0, 3, 5, 6});
    fields[6]->SetValue("2");
    fields[5]->SetValue("one");
    fields[3]->SetValue("");
    fields[0]->SetValue("x");
    second->SetValue("01.01.2021 00:00:00");
    // A click as a person's, once it reaches the button: the keyboard goes with it.
    wxButton* calc = FindControl<wxButton>(frame, "ID_BUTTON7");
    ASSERT_TRUE(WaitFor([calc] { return calc->IsShownOnScreen(); }));
    // A click sent through the X server may come before the window can take it, so it is repeated
    // up to five times. The loop ends as soon as a box is recorded, because another click that
    // arrives would add a second set of boxes.
    for (int attempt = 0; attempt < 5 && boxes->boxes.empty(); ++attempt)
    {
        const wxPoint point = calc->GetScreenPosition() + wxPoint(10, 10);
        ASSERT_EQ(system(wxString::Format("xdotool mousemove %d %d click 1", point.x, point.y).c_str()), 0);
        WaitFor([this] { return !boxes->boxes.empty(); }, 2);
    }
    ASSERT_EQ(boxes->boxes.size(), 3u);
    EXPECT_EQ(boxes->boxes[0].message, DecimalError("one"));
    EXPECT_EQ(boxes->boxes[1].message, DecimalError(""));
    EXPECT_EQ(boxes->boxes[2].message, DecimalError("x"));
    // The readable 2 years are applied in spite of the three errors.
    EXPECT_EQ(first->GetValue(), "01.01.2023 00:00:00");
    // Waits for the focus instead of reading it once, as it can arrive only after further events
    // are handled.
    ASSERT_TRUE(WaitFor([this] { return fields[5]->HasFocus(); }));
    long from = -1;
    long to = -1;
    fields[5]->GetSelection(&from, &to);
    // The whole text "one", positions 0 to 3, is selected, so typing replaces it.
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
}
