#pragma once

#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "platform/history_list.h"

#include <wx/button.h>
#include <wx/textctrl.h>

// A frame opened as the program opens it, with its expression field and history list at hand, and
// calculations made as a click on "Calc" makes them.
class CalculatorTest : public FrameTest
{
protected:
    void Open()
    {
        frame = CreateFrame();
        expression = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1");
        history = FindControl<HistoryList>(frame, "ID_LISTBOX1");
    }


    wxTextCtrl* expression = nullptr;
    HistoryList* history = nullptr;
};
