/*
 * Checks when closing the main window only hides it and when it ends the frame and stores the
 * settings. SetUp shows a frame; a test sets the hide-on-close option or leaves it off, takes a
 * weak reference and closes, and Gone then tells from that reference whether the frame was
 * deleted. A plain close may be turned into hiding, while Quit and a forced close end the frame in
 * spite of the option.
 */
#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "frame/window_ids.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace
{
class LifecycleTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame = CreateFrame();
        frame->Show();
        ProcessPendingEvents();
    }

    void TickHideOnClose(bool ticked) { Tick(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3"), ticked); }

    // True when the frame was destroyed by the toolkit's close processing.
    bool Gone(const wxWeakRef<wxWindow>& window)
    {
        // The toolkit deletes a closed frame only when events are processed, and the weak
        // reference empties at that moment.
        ProcessPendingEvents();
        if (window)
            return false;
        // The fixture's pointer would otherwise still refer to the deleted window.
        frame = nullptr;
        return true;
    }
};

TEST_F(LifecycleTest, CloseWithHideOnCloseOnlyHidesAndWritesNothing)
{
    TickHideOnClose(true);
    wxWeakRef<wxWindow> window(frame);
    // False means that the close was vetoed.
    EXPECT_FALSE(frame->Close(false));
    // Read before the event loop runs the store that the click asked for a moment later.
    EXPECT_TRUE(ReadStoredSettings().empty());
    EXPECT_FALSE(Gone(window));
    EXPECT_FALSE(frame->IsShown());
}

TEST_F(LifecycleTest, StoredHideOnCloseHidesWhileItsPageWasNeverOpened)
{
    // SetUp's frame was created before these settings were written, so a new one is needed to read
    // them.
    DestroyFrame(frame);
    WriteStoredSettings("closehide=1\n");
    frame = CreateFrame();
    frame->Show();
    ProcessPendingEvents();
    wxWeakRef<wxWindow> window(frame);
    EXPECT_FALSE(frame->Close(false));
    ASSERT_FALSE(Gone(window));
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(ReadStoredSettings(), "closehide=1\n");
}

TEST_F(LifecycleTest, CloseWithoutHideOnCloseSavesAndEnds)
{
    wxWeakRef<wxWindow> window(frame);
    frame->Close(false);
    EXPECT_TRUE(Gone(window));
    EXPECT_NE(ReadStoredSettings().Find("resultfmt="), wxNOT_FOUND);
    EXPECT_NE(ReadStoredSettings().Find("savehistory=0"), wxNOT_FOUND);
}

TEST_F(LifecycleTest, QuitEndsEvenWithHideOnClose)
{
    TickHideOnClose(true);
    wxWeakRef<wxWindow> window(frame);
    wxCommandEvent quit(wxEVT_MENU, ID_MENUITEM1);
    frame->GetEventHandler()->ProcessEvent(quit);
    EXPECT_TRUE(Gone(window));
    EXPECT_NE(ReadStoredSettings().Find("closehide=1"), wxNOT_FOUND);
}

TEST_F(LifecycleTest, CloseThatCannotBeVetoedSavesEvenWithHideOnClose)
{
    TickHideOnClose(true);
    Tick(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1"));
    FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1")->ChangeValue("20+22");
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON1"), wxEVT_BUTTON);
    wxWeakRef<wxWindow> window(frame);
    // Passing true forces the close, so a handler cannot veto it.
    frame->Close(true);
    EXPECT_TRUE(Gone(window));
    EXPECT_EQ(ReadStoredHistory(), "20+22\t42.00\n");
    EXPECT_NE(ReadStoredSettings().Find("savehistory=1"), wxNOT_FOUND);
}

TEST_F(LifecycleTest, OnlyTheBoxStateAtTheMomentOfTheCloseCounts)
{
    TickHideOnClose(true);
    frame->Close(false);
    ASSERT_FALSE(frame->IsShown());
    frame->Show();
    TickHideOnClose(false);
    wxWeakRef<wxWindow> window(frame);
    frame->Close(false);
    EXPECT_TRUE(Gone(window));
}
}
