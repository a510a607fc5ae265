/*
 * Checks that an action handed to RunWhenNoMessageBoxIsOpen runs at once when no box is open, and
 * otherwise waits for the event loop after the outermost box has closed. A replacement box
 * function plays the user and opens one box inside another.
 */
#include "gui_support.h"

#include "frame/message_box.h"

namespace
{
TEST(MessageBox, ActionWaitsUntilTheLastBoxHasClosed)
{
    int runs = 0;
    bool ranInsideBox = false;
    MessageBoxRecorder recorder;
    SetMessageBoxFunction([&](const wxString& message, const wxString&, long, wxWindow*) {
        // The outer box asks for the action and opens a second box on top of itself.
        if (message == "outer")
        {
            RunWhenNoMessageBoxIsOpen([&]() { ++runs; });
            ShowMessageBox("inner", "Error", 0, nullptr);
            // Sampled when the inner box has closed but the outer one is still open.
            ranInsideBox = runs > 0;
        }
        return wxOK;
    });
    ShowMessageBox("outer", "Error", 0, nullptr);
    EXPECT_FALSE(ranInsideBox);
    EXPECT_EQ(runs, 0) << "runs from the event loop, after the code that showed the box";
    ProcessPendingEvents();
    EXPECT_EQ(runs, 1);
}

TEST(MessageBox, ActionRunsAtOnceWithoutABox)
{
    int runs = 0;
    RunWhenNoMessageBoxIsOpen([&]() { ++runs; });
    EXPECT_EQ(runs, 1);
}
}
