#include "calculator_fixture.h"

#include "frame/QUELMARFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

// A saved calculation comes back after a restart exactly as it was typed: nothing of it is read as a
// reference to an environment variable, whether it comes from the history file or from its journal.
namespace
{
class HistoryAsTypedTest : public CalculatorTest
{
protected:
    // The expression of the row as a double-click brings it back.
    wxString Recalled(int row)
    {
        ActivateHistoryRow(history, row);
        return expression->GetValue();
    }
};

TEST_F(HistoryAsTypedTest, ARestartShowsTheCalculationsAsTyped)
{
    const wxString typed[] = {"3*5 # see $HOME here", "2+2 # ${HOME} and %HOME%"};
    // Ended by a close, the history is in its file; killed, in the journal that is written as it goes.
    for (const bool closed : {true, false})
    {
        Open();
        wxCheckBox* saveHistory = FindControl<wxCheckBox>(frame, "ID_CHECKBOX1");
        saveHistory->SetValue(true);
        SendCommand(saveHistory, wxEVT_CHECKBOX);
        for (const wxString& text : typed)
            Calculate(text);
        if (closed)
            CloseFrame(frame);
        else
        {
            ASSERT_TRUE(WaitFor([] {
                return wxFileExists(TestHistoryFile() + ".journal") && ReadStoredSettings().Contains("savehistory=1");
            }));
            DestroyFrame(frame);
        }
        for (int restart = 0; restart < 2; ++restart)
        {
            Open();
            ASSERT_EQ(history->GetCount(), 2u) << "closed " << closed;
            EXPECT_EQ(history->GetString(0), typed[1] + " = 4.00") << "closed " << closed;
            EXPECT_EQ(history->GetString(1), typed[0] + " = 15.00") << "closed " << closed;
            EXPECT_EQ(Recalled(1), typed[0]) << "closed " << closed;
            EXPECT_EQ(Recalled(0), typed[1]) << "closed " << closed;
            CloseFrame(frame);
        }
        frame = nullptr;
        ClearStoredSettings();
    }
}

// An older version kept the history among the settings and showed it with environment variables
// expanded: it goes on reading as it did there, and is not expanded once more from the history file.
TEST_F(HistoryAsTypedTest, AHistoryOfAnOlderVersionKeepsTheReadingItHad)
{
    wxSetEnv("QUELMAR_TEST_NOTE", "$HOME");
    WriteStoredSettings("savehistory=1\nhe0=6*7 # $QUELMAR_TEST_NOTE\nhr0=42.00\nhe1=\n");
    Open();
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetString(0), "6*7 # $HOME = 42.00");
    CloseFrame(frame);
    wxUnsetEnv("QUELMAR_TEST_NOTE");
    Open();
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetString(0), "6*7 # $HOME = 42.00");
    EXPECT_EQ(Recalled(0), "6*7 # $HOME");
    EXPECT_EQ(ReadStoredHistory(), "6*7 # $HOME\t42.00\n");
}
}
