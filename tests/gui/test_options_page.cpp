/*
 * Checks the notebook's third page, index 2: the formats, the log-in entry, the help text with its
 * links, and also the About box. A format test types into the fields with SetFormats, presses
 * ID_BUTTON3 to put them in force, then calculates on the first page to see the effect. Message
 * boxes are read from the recorded list in boxes, so an empty list means that nothing was
 * reported. Settings, the autostart entry and the link handlers are real files, which ties the
 * tests to the order of writing files, creating the frame and clicking.
 */
#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "frame/window_ids.h"
#include "options/help_text.h"
#include "platform/history_list.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <glib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
class OptionsPageTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // An earlier test may have left the entry's folder, or a plain file of the same name as
        // FailedRunAtStartupShowsTheErrorAndUnticks makes it. Both go before CreateFrame, so the
        // frame starts without an entry.
        wxFileName::Rmdir(TestConfigHome() + "/autostart", wxPATH_RMDIR_RECURSIVE);
        if (wxFileExists(TestConfigHome() + "/autostart"))
            wxRemoveFile(TestConfigHome() + "/autostart");
        frame = CreateFrame();
    }


    // ChangeValue only fills the fields and sends no event. The formats in force stay as they are
    // until ID_BUTTON3 is pressed.
    void SetFormats(const wxString& output, const wxString& history, const wxString& dateTime)
    {
        FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->ChangeValue(output);
        FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL6")->ChangeValue(history);
        FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL8")->ChangeValue(dateTime);
    }

    // SetValue changes the tick without sending an event, so the event is sent by hand afterwards,
    // when the handler can read the new state.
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
    // Taken before the page is shown, to prove that filling in the help text does not resize the
    // window.
    const wxSize before = frame->GetSize();
    ShowPage(frame, 2);
    EXPECT_NE(help->ToText(), "");
    EXPECT_EQ(frame->GetSize(), before);

    // Laid out in its rows from top to bottom, each label left of its field, inside the page's width.
    const wxRect page(FindControl<wxWindow>(frame, "ID_PANEL3")->GetClientSize());
    // Below any valid position, so a first control at y = 0 still passes the strict comparison.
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
        // wxRect::GetRight is the last column inside the rectangle, x + width - 1. A label at x =
        // 10 that is 50 wide ends at 59, so its field may begin at 60 and the strict comparison
        // still allows no overlap.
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
    EXPECT_EQ(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2")->GetLabel(), "Start at log-in");
    EXPECT_EQ(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3")->GetLabel(), "Hide on close");
    EXPECT_TRUE(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->HasFlag(wxTE_RIGHT));
}

TEST_F(OptionsPageTest, HelpPageListsOperatorsAndFunctions)
{
    // ToText returns the page as plain text, without its markup, so the operators are compared as
    // the characters a reader sees.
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
    // Typed but not saved: the first calculation and the first date below must still follow the
    // old formats, with two decimals and day.month.year.
    SetFormats("%.4f", "[%s] %s", "%Y-%m-%d %H:%M:%S");

    Calculate("1+1");
    EXPECT_EQ(dec->GetValue(), "2.00");
    EXPECT_EQ(history->GetString(0), "1+1 = 2.00");
    // ID_BUTTON7 fills the first date field from the second. Each half of the test writes the
    // second date in the format expected to be in force at that time, so the text coming out
    // unchanged shows which format is used.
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
    // An empty output format is accepted, not replaced by the default. The empty result text is
    // also written back to the expression field and leaves the row ending after "= ".
    SetFormats("", "%s = %s", "%d.%m.%Y %H:%M:%S");
    SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
    Calculate("1+2");
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL4")->GetValue(), "");
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1")->GetValue(), "");
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetString(0), "1+2 = ");
    EXPECT_TRUE(boxes->boxes.empty());
}

// Written into the settings by hand, since "Save" refuses them.
TEST_F(OptionsPageTest, UnsafeFormatsFallBackToTheDefaults)
{
    // The stored formats are taken up when a frame is created, so the old frame goes first, the
    // settings are written, and a new frame reads them.
    DestroyFrame(frame);
    WriteStoredSettings("resultfmt=%s%n%d\nhistoryfmt=%s %d %n\n");
    frame = CreateFrame();
    // The field shows the stored text as it is, while the calculation below uses the defaults:
    // 3.00 instead of anything made with "%s%n%d".
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->GetValue(), "%s%n%d");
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
    // The quote closes the path of the executable, so the path stands in quotes and the -s option
    // outside them.
    EXPECT_NE(entry.Find("\" -s"), wxNOT_FOUND) << entry.utf8_string();
    EXPECT_TRUE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2")->GetValue());

    ClickRunAtStartup(false);
    EXPECT_FALSE(wxFileExists(AutostartEntryPath()));
    // The entry is already gone here, so this second untick asks for the removal of a file that
    // does not exist.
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
    // The click ticked the box; after the failure it must show again that no entry exists.
    EXPECT_FALSE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2")->GetValue());
    wxRemoveFile(TestConfigHome() + "/autostart");
}

// Counts what the toolkit logs, for the lifetime of the object.
class LogCounter : public wxLog
{
public:
    // SetActiveTarget returns the target it replaces. The destructor puts that one back, so
    // counters have to end in the reverse order of their creation, as local variables do.
    LogCounter() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCounter() override { wxLog::SetActiveTarget(m_previous); }
    int count = 0;

protected:
    // Nothing is passed on to the previous target: while the object lives, messages are counted
    // and not shown.
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }

private:
    wxLog* m_previous;
};

// The desktop's handler of web and mail links, and xdg-open, both stand-ins that record what they are given.
class HelpLinkTest : public OptionsPageTest
{
protected:
    // Builds two recorders under folder: record-link, registered as the desktop's handler, appends
    // to by-desktop, and bin/xdg-open appends to by-xdg-open. The folder none stays empty, for a
    // PATH on which no program is found.
    void SetUp() override
    {
        OptionsPageTest::SetUp();
        folder = wxGetHomeDir() + "/links";
        wxFileName::Mkdir(folder + "/bin", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(folder + "/none", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteScript(folder + "/record-link", folder + "/by-desktop");
        WriteScript(folder + "/bin/xdg-open", folder + "/by-xdg-open");
        // GLib finds desktop entries in the applications folder of the user's data directory, and
        // mimeapps.list in the configuration directory names the default for each scheme. Only
        // https and mailto are assigned here; other schemes get no handler from these files.
        const wxString applications = wxString::FromUTF8(g_get_user_data_dir()) + "/applications";
        wxFileName::Mkdir(applications, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(applications + "/quelmar-test-links.desktop", "wb")
            .Write("[Desktop Entry]\nType=Application\nName=Link recorder\nNoDisplay=true\nExec=" + folder +
                   "/record-link %u\nMimeType=x-scheme-handler/https;x-scheme-handler/mailto;\n");
        wxFFile(wxString::FromUTF8(g_get_user_config_dir()) + "/mimeapps.list", "wb")
            .Write("[Default Applications]\nx-scheme-handler/https=quelmar-test-links.desktop\n"
                   "x-scheme-handler/mailto=quelmar-test-links.desktop\n");
        // Saved before a test changes it, because the environment belongs to the whole process and
        // TearDown has to restore it for the tests that follow.
        wxGetEnv("PATH", &path);
        help = FindOnPage<wxHtmlWindow>(frame, 2, "ID_HTMLWINDOW1");
    }

    void TearDown() override
    {
        wxSetEnv("PATH", path);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        OptionsPageTest::TearDown();
    }

    static void WriteScript(const wxString& script, const wxString& record)
    {
        // The script appends its first argument and a newline, so several clicks build up a list
        // in the order they were handled.
        wxFFile(script, "wb").Write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\n");
        // Run synchronously, so the script is executable before any click can start it.
        wxExecute("chmod +x " + script, wxEXEC_SYNC);
    }

    // Read while the handler may still be appending to it: the toolkit's ReadAll asserts when the file
    // grows between the two times it asks for the length.
    static wxString Recorded(const wxString& record)
    {
        // A record that does not exist yet reads as an empty string, so a WaitFor around this
        // simply tries again until the handler has written.
        std::ifstream file(record.fn_str(), std::ios::binary);
        return wxString::FromUTF8(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }

    // A click on the link, as the help window hands it on.
    void Click(const wxString& target) { help->OnLinkClicked(wxHtmlLinkInfo(target)); }

    wxString folder;
    wxString path;
    wxHtmlWindow* help = nullptr;
};

TEST_F(HelpLinkTest, EachLinkOfTheHelpPageOpensInTheDesktopsHandler)
{
    const wxString page = help->ToText();
    std::vector<wxString> links;
    // Each round cuts at the next quote: from <a href="x"> it keeps x and goes on behind the
    // closing quote. It looks for the quote and not for href itself, so no other quoted text may
    // stand before a link in kHelpPageText.
    for (wxString rest = kHelpPageText; rest.Contains("href=\"");)
    {
        rest = rest.AfterFirst('"');
        links.push_back(rest.BeforeFirst('"'));
        rest = rest.AfterFirst('"');
    }
    // Guards the index 2 below and shows that the loop has picked up each link.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_TRUE(links[2].StartsWith("mailto:"));
    const LogCounter log;
    wxString expected;
    for (const wxString& link : links)
    {
        Click(link);
        // The record grows with each click, so the expected text does too. Waiting here before the
        // next click keeps two handlers from writing in a different order.
        expected += link + "\n";
        EXPECT_TRUE(WaitFor([&] { return Recorded(folder + "/by-desktop") == expected; }))
            << Recorded(folder + "/by-desktop").utf8_string();
    }
    EXPECT_TRUE(boxes->boxes.empty());
    EXPECT_EQ(log.count, 0);
    EXPECT_EQ(help->ToText(), page) << "the help window loaded the link itself";
}

TEST_F(HelpLinkTest, ALinkTheDesktopHasNoHandlerForGoesToXdgOpen)
{
    // The recorder's folder comes first, so its xdg-open is found before an installed one.
    wxSetEnv("PATH", folder + "/bin:" + path);
    Click("quelmar-test-unknown:link");
    EXPECT_TRUE(WaitFor([&] { return Recorded(folder + "/by-xdg-open") == "quelmar-test-unknown:link\n"; }));
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(HelpLinkTest, ALinkNothingCanOpenSaysSoOnce)
{
    // PATH is now the empty folder alone, so xdg-open can't be found either and the last resort is
    // the box.
    wxSetEnv("PATH", folder + "/none");
    const LogCounter log;
    Click("quelmar-test-unknown:link");
    ProcessPendingEvents();
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].message, "Can't open the link quelmar-test-unknown:link");
    EXPECT_EQ(boxes->boxes[0].caption, "Error");
    EXPECT_TRUE(boxes->boxes[0].style & wxICON_ERROR);
    // A logged message would be a second report of the same failure beside the box.
    EXPECT_EQ(log.count, 0);
}

TEST_F(OptionsPageTest, AboutBoxShowsTheVersion)
{
    // Sends the menu command straight to the frame, so the window need not be shown or have the
    // focus.
    wxCommandEvent about(wxEVT_MENU, ID_MENUITEM2);
    frame->GetEventHandler()->ProcessEvent(about);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].caption, "About");
    // The '\0' turns off wxSplit's escape character, so the text is cut at each newline and
    // nowhere else.
    wxArrayString lines = wxSplit(boxes->boxes[0].message, '\n', '\0');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Korbeq Simple Calculator");
    EXPECT_EQ(lines[2], "Version 1906");
    EXPECT_EQ(lines[3], "https://quelmar.example.com/");
    EXPECT_EQ(boxes->boxes[0].style, wxOK | wxCENTRE);
}

// The two formats are typed in together. The expected text is only the beginning of the message,
// so some cases end right after the quoted format.
struct RefusedCase
{
    const char* output;
    const char* history;
    // The refused format and the name of its field, as the box says them.
    const char* named;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a case. Without it the
// struct would appear as raw bytes, here pointer values that tell the reader nothing.
void PrintTo(const RefusedCase& refused, std::ostream* out)
{
    *out << '"' << refused.output << "\" and \"" << refused.history << '"';
}

class SaveRefusal : public OptionsPageTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// A format that would be replaced by the default at each use is refused with a box when it is saved: the
// formats in force stay, nothing is stored, and the field keeps the text for mending.
TEST_P(SaveRefusal, KeepsTheFormatsInForce)
{
    // These formats differ from the defaults and from the refused ones, so the checks below can
    // tell which set is in force: 3 shows as "3.000" and the row has an arrow.
    SetFormats("%.3f", "%s -> %s", "%Y-%m-%d");
    SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
    ASSERT_TRUE(boxes->boxes.empty());

    // The date format is changed along with the refused pair, and the stored dtfmt at the end must
    // still be the earlier one: a refusal holds back the whole save.
    SetFormats(GetParam().output, GetParam().history, "%H:%M");
    SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].caption, "Error");
    EXPECT_TRUE(boxes->boxes[0].style & wxICON_ERROR);
    EXPECT_TRUE(boxes->boxes[0].message.StartsWith(GetParam().named)) << boxes->boxes[0].message;
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL5")->GetValue(), GetParam().output);
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL6")->GetValue(), GetParam().history);

    Calculate("1+2");
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL4")->GetValue(), "3.000");
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetString(0), "1+2 -> 3.000");
    // What any store writes is the formats in force.
    CloseFrame(frame);
    // The closed frame must not be reached through this pointer any more.
    frame = nullptr;
    // The three lines are compared as one block, so their order in the file counts as well as
    // their values.
    EXPECT_TRUE(ReadStoredSettings().Contains("resultfmt=%.3f\nhistoryfmt=%s -> %s\ndtfmt=%Y-%m-%d\n"))
        << ReadStoredSettings();
}

// The output format gets one number, so a text or integer conversion, "%n" or a second conversion
// is refused, and so are "%lf" and a precision of 1000. The history format gets two texts: "%d"
// doesn't fit, and a third "%s" would have no argument. In the last case both formats are bad and
// the message starts with the output format.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveRefusal,
    ::testing::Values(RefusedCase{"%s", "%s = %s", "The output format \"%s\" can not be used"},
                      RefusedCase{"%d", "%s = %s", "The output format \"%d\""},
                      RefusedCase{"%n", "%s = %s", "The output format \"%n\""},
                      RefusedCase{"%lf", "%s = %s", "The output format \"%lf\""},
                      RefusedCase{"%.1000f", "%s = %s", "The output format \"%.1000f\""},
                      RefusedCase{"%.2f", "%s = %d", "The history format \"%s = %d\" can not be used"},
                      RefusedCase{"%.2f", "%s %s %s", "The history format \"%s %s %s\""},
                      RefusedCase{"%f %f", "%n", "The output format \"%f %f\""}));

TEST_F(OptionsPageTest, SaveTakesEveryFormatThatIsUsedAsTyped)
{
    // For 1, "%+08.3e" gives "+1.000e+00", ten characters, so the width of 8 adds nothing. "100%%
    // of %g" gives "100% of 1". "%.5s" uses only the expression and drops the result, and the
    // empty pair leaves an empty row.
    const std::pair<const char*, const char*> formats[] = {
        {"%+08.3e", "%-10s | %s"}, {"100%% of %g", "%.5s"}, {"", ""}, {"%.2F", "%s = %s"}};
    for (const auto& [output, history] : formats)
    {
        SetFormats(output, history, "%d.%m.%Y %H:%M:%S");
        SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
        EXPECT_TRUE(boxes->boxes.empty()) << output << " " << history;
        Calculate("1");
        // The expected row is made with the same format from the expression "1" and the result
        // text now in the expression field.
        EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetString(0),
                  wxString::Format(history, "1", FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1")->GetValue()))
            << output << " " << history;
    }
}

TEST_F(FrameTest, ARefusedFormatIsExplainedInRussian)
{
    // Set before the frame is created and kept until after it is destroyed, so the frame lives
    // wholly in one language.
    const ProgramLanguage russian(wxLANGUAGE_RUSSIAN);
    ASSERT_TRUE(russian.IsOk()) << "needs the system locale ru_RU.UTF-8";
    frame = CreateFrame();
    FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->ChangeValue("%s");
    FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL6")->ChangeValue("%d");
    SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].caption, wxString::FromUTF8("Ошибка"));
    const wxArrayString paragraphs = wxSplit(boxes->boxes[0].message, '\n', '\0');
    // Both formats are refused in one box: two paragraphs with an empty line between them, so the
    // second message is at index 2.
    ASSERT_EQ(paragraphs.size(), 3u) << boxes->boxes[0].message;
    EXPECT_TRUE(paragraphs[0].StartsWith(wxString::FromUTF8("Формат вывода «%s» не может быть использован")))
        << paragraphs[0];
    EXPECT_TRUE(paragraphs[2].StartsWith(wxString::FromUTF8("Формат истории «%d» не может быть использован")))
        << paragraphs[2];
    // The language object ends with the test body, before TearDown runs, so the frame is destroyed
    // here while the language is still set.
    DestroyFrame(frame);
    frame = nullptr;
}
}
