// A running program stores each change made through the window a moment later, without
// a close: a program killed afterwards, here a frame destroyed without its close, keeps it.
#include "gui_support.h"

#include "frame/QUELMARFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include "platform/history_list.h"
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>

namespace
{
// Matches a complete line, either the first or one after a line break, so that "resultsel=1" is
// not found inside "resultsel=12". The line must end with a line break to count.
bool StoredSettingsHold(const wxString& line)
{
    return ReadStoredSettings().Contains("\n" + line + "\n") || ReadStoredSettings().StartsWith(line + "\n");
}

class StoredAsItHappensTest : public FrameTest
{
protected:

    // What a start after a kill finds.
    void StartAfterAKill()
    {
        // Skipping the close is the point: whatever only a close would write is missing for the
        // new frame.
        DestroyFrame(frame);
        frame = CreateFrame();
    }

    // Searches the current frame on each call, as StartAfterAKill replaces it.
    HistoryList* History() { return FindControl<HistoryList>(frame, "ID_LISTBOX1"); }
};

// One change made through the window and the trace it must leave in the settings.
struct ChangeCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of characters
    // GoogleTest accepts there.
    const char* name;
    std::function<void(QUELMARFrame*)> change;
    // A complete "key=value" line, as StoredSettingsHold expects it.
    const char* stored;
};

class SettingChange : public StoredAsItHappensTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(SettingChange, IsStoredWithoutAClose)
{
    frame = CreateFrame();
    GetParam().change(frame);
    // The change is stored with a delay, so the test keeps polling instead of looking once.
    EXPECT_TRUE(WaitFor([] { return StoredSettingsHold(GetParam().stored); })) << ReadStoredSettings();
    StartAfterAKill();
    // The new start must not put the old value back.
    EXPECT_TRUE(StoredSettingsHold(GetParam().stored)) << ReadStoredSettings();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingChange,
    ::testing::Values(
        ChangeCase{"HexChoice",
                   [](QUELMARFrame* frame) { ClickChoice(FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON1")); },
                   "resultsel=1"},
        ChangeCase{"SaveHistory", [](QUELMARFrame* frame) { Tick(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1")); },
                   "savehistory=1"},
        ChangeCase{"HideOnClose",
                   [](QUELMARFrame* frame) { Tick(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3")); }, "closehide=1"},
        ChangeCase{"Units",
                   [](QUELMARFrame* frame) {
                       wxCheckListBox* units = FindOnPage<wxCheckListBox>(frame, 1, "ID_CHECKLISTBOX1");
                       // The first unit is ticked by default, so the stored value covers two
                       // units, the first and the fourth. Check() sends no event, hence the one
                       // sent next.
                       units->Check(3, true);
                       SendCommand(units, wxEVT_CHECKLISTBOX);
                   },
                   "dtitems=AQAAAQAAAA=="},
        ChangeCase{"SavedFormat",
                   [](QUELMARFrame* frame) {
                       FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->ChangeValue("%.3f");
                       SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
                   },
                   "resultfmt=%.3f"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(StoredAsItHappensTest, CalculationsAreStoredWithoutAClose)
{
    WriteStoredSettings("savehistory=1\n");
    WriteStoredHistory("9+9\t18.00\n");
    frame = CreateFrame();
    Calculate("1+1");
    Calculate("2+2");
    // The new entries go to a journal beside the history file, which still holds just 9+9 at this
    // point.
    EXPECT_TRUE(WaitFor([] { return wxFileExists(TestHistoryFile() + ".journal"); }));
    StartAfterAKill();
    ASSERT_EQ(History()->GetCount(), 3u);
    EXPECT_EQ(History()->GetString(0), "2+2 = 4.00");
    // The start joined both, newest first, and then removed the journal; if it stayed, a later
    // start could add its entries twice.
    EXPECT_EQ(ReadStoredHistory(), "2+2\t4.00\n1+1\t2.00\n9+9\t18.00\n") << "the start took the journal in";
    EXPECT_FALSE(wxFileExists(TestHistoryFile() + ".journal"));
}

// A long history is not rewritten for a few calculations: they stay in the journal, at a close
// too, and the next start puts them on top of the file's entries.
TEST_F(StoredAsItHappensTest, LongHistoryKeepsItsFileAndTheJournalAtAClose)
{
    std::string stored;
    // The test and the decrement run before the body, so entry goes from 9999 down to 0 and the
    // first line is "9999+1", the newest.
    for (int entry = 10000; entry-- > 0;)
        stored += std::to_string(entry) + "+1\t" + std::to_string(entry + 1) + ".00\n";
    WriteStoredSettings("savehistory=1\n");
    WriteStoredHistory(stored);
    frame = CreateFrame();
    Calculate("6*7");
    // A closed window is destroyed later, from the event loop. The weak reference turns null at
    // that moment, which the wait below watches for.
    wxWeakRef<wxWindow> window(frame);
    frame->Close(true);
    EXPECT_TRUE(WaitFor([&] { return !window; }));
    frame = nullptr;
    EXPECT_EQ(ReadStoredHistory(), stored);
    EXPECT_TRUE(wxFileExists(TestHistoryFile() + ".journal"));
    frame = CreateFrame();
    // One entry from the journal and 10000 from the file: 6*7 takes row 0, so the file's first
    // entry moves to row 1 and its last to row 10000.
    ASSERT_EQ(History()->GetCount(), 10001u);
    EXPECT_EQ(History()->GetString(0), "6*7 = 42.00");
    EXPECT_EQ(History()->GetString(1), "9999+1 = 10000.00");
    EXPECT_EQ(History()->GetString(10000), "0+1 = 1.00");
}

TEST_F(StoredAsItHappensTest, ClearIsStoredWithoutAClose)
{
    WriteStoredSettings("savehistory=1\n");
    WriteStoredHistory("9+9\t18.00\n");
    frame = CreateFrame();
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON2"), wxEVT_BUTTON);
    // Gives the test something to wait for: once the journal exists, the earlier clear must have
    // been stored too.
    Calculate("1+1");
    EXPECT_TRUE(WaitFor([] { return wxFileExists(TestHistoryFile() + ".journal"); }));
    StartAfterAKill();
    // If the clear had been lost, 9+9 would come back and make two entries.
    ASSERT_EQ(History()->GetCount(), 1u);
    EXPECT_EQ(History()->GetString(0), "1+1 = 2.00");
}

// Calculations made while "save history" is unticked are written once it is ticked again, as a close then would.
TEST_F(StoredAsItHappensTest, UntickedSaveHistoryStoresNothingUntilTicked)
{
    WriteStoredSettings("savehistory=0\n");
    WriteStoredHistory("9+9\t18.00\n");
    frame = CreateFrame();
    Calculate("1+1");
    wxCheckBox* saveHistory = FindControl<wxCheckBox>(frame, "ID_CHECKBOX1");
    // Triggers a store of an unrelated setting. Once "resultsel=0" appears, which the prepared
    // settings lack, the delayed store has run, and the missing journal below means more than that
    // it was too early to look.
    SendCommand(FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON3"), wxEVT_RADIOBUTTON);
    EXPECT_TRUE(WaitFor([] { return ReadStoredSettings().Contains("resultsel=0"); }));
    EXPECT_FALSE(wxFileExists(TestHistoryFile() + ".journal"));
    Tick(saveHistory);
    EXPECT_TRUE(WaitFor([] { return wxFileExists(TestHistoryFile() + ".journal"); }));
    StartAfterAKill();
    // The late 1+1 stands above 9+9, which stayed in the file while the switch was off.
    ASSERT_EQ(History()->GetCount(), 2u);
    EXPECT_EQ(History()->GetString(0), "1+1 = 2.00");
}
}
