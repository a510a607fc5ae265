#include "gui_support.h"

#include "frame/QUELMARFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace
{
// The end of the session as the toolkit tells it to the application: first the query, then the end.
class SessionEndTest : public FrameTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame = CreateFrame();
        frame->Show(GetParam());
        ProcessPendingEvents();
    }

    static bool SendToApplication(wxEventType type, bool canVeto)
    {
        wxCloseEvent event(type);
        event.SetEventObject(wxTheApp);
        event.SetCanVeto(canVeto);
        wxTheApp->ProcessEvent(event);
        return event.GetVeto();
    }
};

TEST_P(SessionEndTest, IsNeverRefusedAndSavesWhateverHideOnCloseSays)
{
    Tick(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3"));
    Tick(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1"));
    FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1")->ChangeValue("20+22");
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON1"), wxEVT_BUTTON);
    ClickChoice(FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON2"));

    EXPECT_FALSE(SendToApplication(wxEVT_QUERY_END_SESSION, true));
    ProcessPendingEvents();
    EXPECT_EQ(frame->IsShown(), GetParam()) << "the query changed the window";

    SendToApplication(wxEVT_END_SESSION, false);
    // As the toolkit does next on Windows: the windows go without a close of their own.
    DestroyFrame(frame);
    frame = nullptr;
    const wxString settings = ReadStoredSettings();
    EXPECT_NE(settings.Find("closehide=1"), wxNOT_FOUND) << settings;
    EXPECT_NE(settings.Find("resultsel=2"), wxNOT_FOUND) << settings;
    EXPECT_NE(settings.Find("savehistory=1"), wxNOT_FOUND) << settings;
    EXPECT_EQ(ReadStoredHistory(), "20+22\t42.00\n");
}

INSTANTIATE_TEST_SUITE_P(WindowShownOrHidden, SessionEndTest, ::testing::Bool());
}
