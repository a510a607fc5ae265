#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "platform/history_list.h"
#include "frame/window_ids.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <utility>

namespace
{
class OptionsPageTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        wxFileName::Rmdir(TestConfigHome() + "/autostart", wxPATH_RMDIR_RECURSIVE);
        if (wxFileExists(TestConfigHome() + "/autostart"))
            wxRemoveFile(TestConfigHome() + "/autostart");
        frame = CreateFrame();
    }

    void Calculate(const wxString& text)
    {
        FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1")->ChangeValue(text);
        SendCommand(FindControl<wxButton>(frame, "ID_BUTTON1"), wxEVT_BUTTON);
    }

    void SetFormats(const wxString& output, const wxString& history, const wxString& dateTime)
    {
        FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->ChangeValue(output);
        FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL6")->ChangeValue(history);
        FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL8")->ChangeValue(dateTime);
    }

    void ClickRunAtStartup(bool ticked)
    {
        wxCheckBox* box = FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2");
        box->SetValue(ticked);
        SendCommand(box, wxEVT_CHECKBOX);
    }

    wxString AutostartEntryPath() const { return TestConfigHome() + "/autostart/quelmar.desktop"; }
};

TEST_F(FrameTest, HelpTextIsSetWhenTheOptionsPageIsFirstShown)
{
    frame = CreateFrame();
    frame->Show();
    ProcessPendingEvents();
    wxHtmlWindow* help = FindControl<wxHtmlWindow>(frame, "ID_HTMLWINDOW1");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->ToText(), "");
    const wxSize before = frame->GetSize();
    ShowPage(frame, 2);
    EXPECT_NE(help->ToText(), "");
    EXPECT_EQ(frame->GetSize(), before);

    // Laid out in its rows from top to bottom, each label left of its field, inside the page's width.
    const wxRect page(FindControl<wxWindow>(frame, "ID_PANEL3")->GetClientSize());
    int lastTop = -1;
    for (const char* name : {"ID_STATICTEXT6", "ID_STATICTEXT7", "ID_STATICTEXT8", "ID_BUTTON3", "ID_HTMLWINDOW1",
                             "ID_CHECKBOX2", "ID_CHECKBOX3"})
    {
        const wxRect rect = FindControl<wxWindow>(frame, name)->GetRect();
        EXPECT_GT(rect.y, lastTop) << name;
        EXPECT_GE(rect.x, 0) << name;
        EXPECT_LE(rect.GetRight(), page.GetRight()) << name;
        lastTop = rect.y;
    }
    for (const auto& row : {std::make_pair("ID_STATICTEXT6", "ID_TEXTCTRL5"),
                            std::make_pair("ID_STATICTEXT7", "ID_TEXTCTRL6"),
                            std::make_pair("ID_STATICTEXT8", "ID_TEXTCTRL8")})
    {
        const wxRect label = FindControl<wxWindow>(frame, row.first)->GetRect();
        const wxRect field = FindControl<wxWindow>(frame, row.second)->GetRect();
        EXPECT_LT(label.GetRight(), field.x) << row.first;
        EXPECT_LE(field.GetRight(), page.GetRight()) << row.second;
    }
}

TEST_F(OptionsPageTest, PageHoldsItsControls)
{
    EXPECT_EQ(FindOnPage<wxStaticText>(frame, 2, "ID_STATICTEXT6")->GetLabel(), "Output format:");
    EXPECT_EQ(FindOnPage<wxStaticText>(frame, 2, "ID_STATICTEXT7")->GetLabel(), "History format:");
    EXPECT_EQ(FindOnPage<wxStaticText>(frame, 2, "ID_STATICTEXT8")->GetLabel(), "Date/Time format:");
    EXPECT_EQ(FindOnPage<wxStaticText>(frame, 2, "ID_STATICTEXT15")->GetLabel(), "");
    EXPECT_EQ(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3")->GetLabel(), "Save");
    EXPECT_EQ(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2")->GetLabel(), "Run at Windows startup");
    EXPECT_EQ(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3")->GetLabel(), "Hide on close");
    EXPECT_TRUE(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->HasFlag(wxTE_RIGHT));
}

TEST_F(OptionsPageTest, HelpPageListsOperatorsAndFunctions)
{
    const wxString text = FindOnPage<wxHtmlWindow>(frame, 2, "ID_HTMLWINDOW1")->ToText();
    for (const char* expected :
         {"Korbeq Simple Calculator", "partly based on mathematics library", "Basic operators: +, -, *, /, %, ^",
          "trunclog, log10", "atanh, atan2", "Equalities & Inequalities:=, ==, <>, !=, <, <=, >, >=",
          "xnor, xor, true, false", "Date-Time calculation:",
          "Substract two dates, get date-diff in seconds, minutes, hours, days, weeks (selected)",
          "If you have any questions, mail us: quelmar@example.com"})
        EXPECT_NE(text.Find(expected), wxNOT_FOUND) << expected << "\n" << text.utf8_string();
}

TEST_F(OptionsPageTest, SaveTakesEffectOnlyWhenPressed)
{
    wxTextCtrl* dec = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL4");
    HistoryList* history = FindControl<HistoryList>(frame, "ID_LISTBOX1");
    ShowPage(frame, 1);
    wxTextCtrl* firstDate = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL9");
    wxTextCtrl* secondDate = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL10");
    SetFormats("%.4f", "[%s] %s", "%Y-%m-%d %H:%M:%S");

    Calculate("1+1");
    EXPECT_EQ(dec->GetValue(), "2.00");
    EXPECT_EQ(history->GetString(0), "1+1 = 2.00");
    secondDate->ChangeValue("01.01.2021 00:00:00");
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON7"), wxEVT_BUTTON);
    EXPECT_EQ(firstDate->GetValue(), "01.01.2021 00:00:00");

    SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
    Calculate("1+1");
    EXPECT_EQ(dec->GetValue(), "2.0000");
    EXPECT_EQ(history->GetString(0), "[1+1] 2.0000");
    EXPECT_EQ(history->GetString(1), "1+1 = 2.00") << "older rows keep their text";
    secondDate->ChangeValue("2021-01-01 00:00:00");
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON7"), wxEVT_BUTTON);
    EXPECT_EQ(firstDate->GetValue(), "2021-01-01 00:00:00");
}

TEST_F(OptionsPageTest, EmptyOutputFormatEmptiesTheDecimalText)
{
    SetFormats("", "%s = %s", "%d.%m.%Y %H:%M:%S");
    SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
    Calculate("1+2");
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL4")->GetValue(), "");
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1")->GetValue(), "");
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetString(0), "1+2 = ");
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(OptionsPageTest, UnsafeFormatsFallBackToTheDefaults)
{
    SetFormats("%s%n%d", "%s %d %n", "%d.%m.%Y %H:%M:%S");
    SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
    Calculate("1+2");
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL4")->GetValue(), "3.00");
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetString(0), "1+2 = 3.00");
}

TEST_F(OptionsPageTest, HideOnCloseBoxAsksNothing)
{
    wxCheckBox* box = FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3");
    box->SetValue(true);
    SendCommand(box, wxEVT_CHECKBOX);
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(OptionsPageTest, RunAtStartupWritesAndRemovesTheEntry)
{
    ClickRunAtStartup(true);
    ASSERT_TRUE(wxFileExists(AutostartEntryPath()));
    wxString entry;
    wxFFile(AutostartEntryPath(), "rb").ReadAll(&entry, wxConvUTF8);
    EXPECT_NE(entry.Find(wxStandardPaths::Get().GetExecutablePath()), wxNOT_FOUND) << entry.utf8_string();
    EXPECT_NE(entry.Find("\" -s"), wxNOT_FOUND) << entry.utf8_string();
    EXPECT_TRUE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2")->GetValue());

    ClickRunAtStartup(false);
    EXPECT_FALSE(wxFileExists(AutostartEntryPath()));
    ClickRunAtStartup(false);
    EXPECT_TRUE(boxes->boxes.empty()) << "removing a missing entry is a success";
}

TEST_F(OptionsPageTest, FailedRunAtStartupShowsTheErrorAndUnticks)
{
    // A file where the autostart folder should be makes every write fail, even for root.
    wxFFile(TestConfigHome() + "/autostart", "wb").Write("x");
    ClickRunAtStartup(true);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].message, "Can't modify system registry");
    EXPECT_EQ(boxes->boxes[0].caption, "Error");
    EXPECT_TRUE(boxes->boxes[0].style & wxICON_ERROR);
    EXPECT_FALSE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2")->GetValue());
    wxRemoveFile(TestConfigHome() + "/autostart");
}

TEST_F(OptionsPageTest, AboutBoxShowsTheVersion)
{
    wxCommandEvent about(wxEVT_MENU, ID_MENUITEM2);
    frame->GetEventHandler()->ProcessEvent(about);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].caption, "About");
    wxArrayString lines = wxSplit(boxes->boxes[0].message, '\n', '\0');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Korbeq Simple Calculator");
    EXPECT_EQ(lines[2], "Version 1906");
    EXPECT_EQ(lines[3], "https://quelmar.example.com/");
    EXPECT_EQ(boxes->boxes[0].style, wxOK | wxCENTRE);
}
}
