#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "platform/list_rows.h"
#include "platform/program_font.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace
{

int TextWidth(wxListBox* list, const wxString& row)
{
    return list->GetTextExtent(row).x;
}

// True once the rows can be scrolled far enough to show the whole row, and not much farther.
bool ScrollsJustOver(wxListBox* list, const wxString& row)
{
    const int width = ListScrollWidth(list);
    return width >= TextWidth(list, row) && width <= TextWidth(list, row) + 40;
}

TEST_F(FrameTest, HistoryScrollsOverItsLongestRowAfterCalculations)
{
    frame = CreateFrame();
    frame->Show();
    auto* history = FindControl<wxListBox>(frame, "ID_LISTBOX1");
    auto* expression = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1");
    auto calculate = [&](const wxString& text) {
        expression->ChangeValue(text);
        SendCommand(FindControl<wxButton>(frame, "ID_BUTTON1"), wxEVT_BUTTON);
    };
    wxString longExpression = "1";
    for (int term = 0; term < 60; ++term)
        longExpression += "+1";
    const wxString longRow = longExpression + " = 61.00";
    ASSERT_GT(TextWidth(history, longRow), history->GetSize().x) << "the row must be wider than the list";

    calculate("1+1");
    calculate(longExpression);
    calculate("2+2");
    ASSERT_EQ(history->GetCount(), 3u);
    EXPECT_EQ(history->GetString(0), "2+2 = 4.00");
    EXPECT_EQ(history->GetString(1), longRow);
    EXPECT_EQ(history->GetString(2), "1+1 = 2.00");
    EXPECT_TRUE(WaitFor([&] { return ScrollsJustOver(history, longRow); }))
        << "scroll width " << ListScrollWidth(history) << ", row " << TextWidth(history, longRow);

    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON2"), wxEVT_BUTTON);
    EXPECT_EQ(history->GetCount(), 0u);
    EXPECT_TRUE(WaitFor([&] { return ListScrollWidth(history) <= history->GetSize().x; }))
        << "an emptied list scrolls no more: " << ListScrollWidth(history);
}

// Many rows, of which the widest has fewer characters than most of the others.
TEST_F(FrameTest, ListOfManyRowsScrollsOverTheWidestOneAndGrowsForANewOne)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "rows", wxDefaultPosition, wxSize(400, 300));
    auto* list = new wxListBox(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxHSCROLL | wxVSCROLL);
    list->SetFont(ProgramFont(10));
    UseUniformListRows(list);

    const wxString narrow(wxUniChar('1'), 60);
    const wxString wide(wxUniChar('W'), 50);
    ASSERT_GT(TextWidth(list, wide), TextWidth(list, narrow));
    wxArrayString rows;
    for (int row = 0; row < 20000; ++row)
        rows.Add(row == 12345 ? wide : narrow);
    AppendListRows(list, rows);
    window->Show();
    EXPECT_TRUE(WaitFor([&] { return ScrollsJustOver(list, wide); }))
        << "scroll width " << ListScrollWidth(list) << ", widest row " << TextWidth(list, wide);

    const wxString wider = wide + "WWWWWWWWWW";
    list->Insert(wider, 0);
    WidenListFor(list, wider);
    EXPECT_TRUE(WaitFor([&] { return ScrollsJustOver(list, wider); }))
        << "scroll width " << ListScrollWidth(list) << ", new row " << TextWidth(list, wider);
    list->Insert("1", 0);
    WidenListFor(list, "1");
    ASSERT_EQ(list->GetCount(), 20002u);
    EXPECT_EQ(list->GetString(0), "1");
    EXPECT_EQ(list->GetString(1), wider);
    EXPECT_EQ(list->GetString(12347), wide);
    EXPECT_EQ(list->GetString(20001), narrow);
    EXPECT_TRUE(ScrollsJustOver(list, wider)) << "a narrow row keeps the width";

    DropListRows(list);
    window->Destroy();
    ProcessPendingEvents();
}

} // namespace
