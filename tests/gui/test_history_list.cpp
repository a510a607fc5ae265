/*
 * Checks the history list in three ways: by its own interface, through GTK's tree view and
 * accessibility objects, and with real mouse and key input sent by xdotool. The fixture's Open
 * creates the frame and fetches the list and the expression field from it, so stored settings and
 * history have to be written before it. Scrolling, new rows and input take effect as events are
 * processed, which is why many checks wait with WaitFor instead of looking once. New rows go on
 * top, so an older row's index grows by one with each calculation.
 */
#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "platform/history_list.h"
#include "platform/program_font.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <atk/atk.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace
{

int TextWidth(HistoryList* list, const wxString& row)
{
    return list->GetWindow()->GetTextExtent(row).x;
}

// True once the rows can be scrolled far enough to show the whole row, and not much farther.
bool ScrollsJustOver(HistoryList* list, const wxString& row)
{
    // A row of 500 pixels passes with a scroll width from 500 to 540.
    const int width = list->GetScrollWidth();
    return width >= TextWidth(list, row) && width <= TextWidth(list, row) + 40;
}

class HistoryListTest : public FrameTest
{
protected:
    // Not part of SetUp, because some tests store a history first. Both pointers belong to the
    // frame just created and are stale once it is destroyed, until Open runs again.
    void Open()
    {
        frame = CreateFrame();
        history = FindControl<HistoryList>(frame, "ID_LISTBOX1");
        expression = FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1");
    }


    // The window on the screen with three calculations in its list, 3+3 on top.
    void ShowThreeRows()
    {
        Open();
        frame->Show();
        Calculate("1+1");
        Calculate("2+2");
        Calculate("3+3");
        // A failed ASSERT here leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitFor([&] { return history->GetWindow()->IsShownOnScreen(); }));
        ProcessPendingEvents();
    }

    HistoryList* history = nullptr;
    wxTextCtrl* expression = nullptr;
};

// What a screen reader reads of the list: the accessible table of the list view (AT-SPI reaches
// GTK's widgets through these ATK objects), with one cell per row named by the row's text.
struct ReaderView
{
    // Relies on the list's window being a wxDataViewCtrl. GTK keeps ownership of the accessible
    // object, so nothing is released here and the reader is of use only while the list exists.
    explicit ReaderView(HistoryList* list)
    {
        GtkWidget* tree = dynamic_cast<wxDataViewCtrl*>(list->GetWindow())->GtkGetTreeView();
        accessible = gtk_widget_get_accessible(tree);
    }
    bool IsTable() const { return ATK_IS_TABLE(accessible); }
    int Rows() const { return atk_table_get_n_rows(ATK_TABLE(accessible)); }
    std::string Name(int row) const
    {
        // The call hands over a reference, which is given back below once the name, owned by the
        // cell, has been copied.
        AtkObject* cell = atk_table_ref_at(ATK_TABLE(accessible), row, 0);
        if (cell == nullptr)
            return "(no cell)";
        const char* name = atk_object_get_name(cell);
        const std::string text = name != nullptr ? name : "(no name)";
        g_object_unref(cell);
        return text;
    }
    AtkObject* accessible;
};

GtkTreeView* TreeViewOf(HistoryList* list)
{
    return GTK_TREE_VIEW(dynamic_cast<wxDataViewCtrl*>(list->GetWindow())->GtkGetTreeView());
}

// Where the newest row's top lies in the list's visible area: 0 when the list shows it whole at its top.
int NewestRowTop(HistoryList* list)
{
    GtkTreePath* newest = gtk_tree_path_new_first();
    GdkRectangle area{};
    // Without a column only y and height are of use. The position counts from the visible top, so
    // it turns negative when the row is scrolled out above.
    gtk_tree_view_get_background_area(TreeViewOf(list), newest, nullptr, &area);
    gtk_tree_path_free(newest);
    return area.y;
}

TEST_F(HistoryListTest, ANewCalculationShowsWholeOnTopUnlessTheListWasScrolledDown)
{
    Open();
    frame->Show();
    for (int term = 1; term <= 12; ++term)
    {
        Calculate(wxString::Format("%d+%d", term, term));
        EXPECT_TRUE(WaitFor([&] { return NewestRowTop(history) == 0; }))
            << "after calculation " << term << " the newest row's top is at " << NewestRowTop(history);
    }

    GtkAdjustment* vertical = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(TreeViewOf(history)));
    ASSERT_GT(gtk_adjustment_get_upper(vertical), gtk_adjustment_get_page_size(vertical)) << "the list must scroll";
    // The largest value the adjustment reaches is upper minus page size: with 300 pixels of rows
    // and 200 visible, 100 is the bottom.
    gtk_adjustment_set_value(vertical, gtk_adjustment_get_upper(vertical) - gtk_adjustment_get_page_size(vertical));
    ProcessPendingEvents();
    Calculate("13+13");
    // Gives a scroll back to the top the chance to happen before the check that it did not.
    ProcessPendingEvents();
    EXPECT_LT(NewestRowTop(history), 0) << "a list scrolled down to older rows was taken back up";
}

TEST_F(HistoryListTest, ScrollsOverItsLongestRowAfterCalculations)
{
    Open();
    frame->Show();
    wxString longExpression = "1";
    for (int term = 0; term < 60; ++term)
        longExpression += "+1";
    const wxString longRow = longExpression + " = 61.00";
    ASSERT_GT(TextWidth(history, longRow), history->GetWindow()->GetSize().x) << "the row must be wider than the list";

    Calculate("1+1");
    // The long row goes in the middle, so the width has to come from the widest row and not from
    // the first or last.
    Calculate(longExpression);
    Calculate("2+2");
    ASSERT_EQ(history->GetCount(), 3u);
    EXPECT_EQ(history->GetString(0), "2+2 = 4.00");
    EXPECT_EQ(history->GetString(1), longRow);
    EXPECT_EQ(history->GetString(2), "1+1 = 2.00");
    EXPECT_TRUE(WaitFor([&] { return ScrollsJustOver(history, longRow); }))
        << "scroll width " << history->GetScrollWidth() << ", row " << TextWidth(history, longRow);

    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON2"), wxEVT_BUTTON);
    EXPECT_EQ(history->GetCount(), 0u);
    EXPECT_TRUE(WaitFor([&] { return history->GetScrollWidth() <= history->GetWindow()->GetSize().x; }))
        << "an emptied list scrolls no more: " << history->GetScrollWidth();
}

// Many rows, of which the widest has fewer characters than most of the others.
TEST_F(HistoryListTest, ManyRowsScrollOverTheWidestOneAndGrowForANewOne)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "rows", wxDefaultPosition, wxSize(400, 300));
    HistoryList* list = CreateHistoryList(window, wxID_ANY, wxDefaultSize, ProgramFont(10), "rows");

    const wxString narrow(wxUniChar('1'), 60);
    const wxString wide(wxUniChar('W'), 50);
    ASSERT_GT(TextWidth(list, wide), TextWidth(list, narrow));
    RowTexts rows;
    // Each PushTop moves the earlier rows down, so the wide one ends at 19999 - 12345 = 7654, and
    // at 7656 after the two Prepend calls below.
    for (int row = 0; row < 20000; ++row)
        rows.PushTop(row == 12345 ? wide : narrow);
    list->Assign(std::move(rows));
    list->SetSelection(15000);
    EXPECT_EQ(list->GetSelection(), 15000) << "a row far below the first ones can be selected at once";
    window->Show();
    EXPECT_TRUE(WaitFor([&] { return ScrollsJustOver(list, wide); }))
        << "scroll width " << list->GetScrollWidth() << ", widest row " << TextWidth(list, wide);

    const wxString wider = wide + "WWWWWWWWWW";
    list->Prepend(wider);
    EXPECT_TRUE(WaitFor([&] { return ScrollsJustOver(list, wider); }))
        << "scroll width " << list->GetScrollWidth() << ", new row " << TextWidth(list, wider);
    list->Prepend("1");
    ASSERT_EQ(list->GetCount(), 20002u);
    EXPECT_EQ(list->GetString(0), "1");
    EXPECT_EQ(list->GetString(1), wider);
    EXPECT_EQ(list->GetString(20002 - 1 - 12345), wide);
    EXPECT_EQ(list->GetString(20001), narrow);
    EXPECT_TRUE(ScrollsJustOver(list, wider)) << "a narrow row keeps the width";

    // Destroy puts off deleting a top-level window until events are handled, hence the call after
    // it.
    window->Destroy();
    ProcessPendingEvents();
}

TEST_F(HistoryListTest, ScreenReaderReadsEachRowByItsText)
{
    // Newest first, one line per entry with a tab between expression and result; the first is
    // 999+0, tab, 999.00.
    std::string stored;
    for (int entry = 999; entry >= 0; --entry)
        stored += std::to_string(entry) + "+0\t" + std::to_string(entry) + ".00\n";
    WriteStoredSettings("savehistory=1\n");
    WriteStoredHistory(stored);
    Open();
    frame->Show();
    ProcessPendingEvents();
    const ReaderView reader(history);
    ASSERT_TRUE(reader.IsTable());
    EXPECT_EQ(reader.Rows(), 1000);
    EXPECT_EQ(reader.Name(0), "999+0 = 999.00");
    EXPECT_EQ(reader.Name(999), "0+0 = 0.00") << "rows far below the visible ones are read too";

    Calculate("6*7");
    EXPECT_TRUE(WaitFor([&] { return reader.Rows() == 1001; })) << reader.Rows();
    EXPECT_EQ(reader.Name(0), "6*7 = 42.00");
    EXPECT_EQ(reader.Name(1), "999+0 = 999.00");

    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON2"), wxEVT_BUTTON);
    EXPECT_TRUE(WaitFor([&] { return reader.Rows() == 0; })) << reader.Rows();
}

// A long history comes into the view whole, its top rows with the window's first drawing and
// the others just after; a hidden window takes them all while hidden.
TEST_F(HistoryListTest, LongStoredHistoryReachesTheScreenReaderWhole)
{
    std::string stored;
    for (int entry = 4999; entry >= 0; --entry)
        stored += std::to_string(entry) + "+0\t" + std::to_string(entry) + ".00\n";
    for (const bool shown : {true, false})
    {
        WriteStoredSettings("savehistory=1\n");
        WriteStoredHistory(stored);
        Open();
        if (shown)
            frame->Show();
        const ReaderView reader(history);
        EXPECT_TRUE(WaitFor([&] { return reader.Rows() == 5000; })) << "shown " << shown << ": " << reader.Rows();
        EXPECT_EQ(reader.Name(0), "4999+0 = 4999.00");
        EXPECT_EQ(reader.Name(4999), "0+0 = 0.00");
        DestroyFrame(frame);
        frame = nullptr;
    }
}

// The mouse as a person uses it: a click selects a row, a double-click brings its expression back.
TEST_F(HistoryListTest, MouseSelectsARowAndItsDoubleClickBringsTheExpressionBack)
{
    ASSERT_NO_FATAL_FAILURE(ShowThreeRows());
    const wxPoint row = HistoryRowOnScreen(history, 1);
    // xdotool moves the real pointer, so the click passes through the X server and GTK; a nonzero
    // status means that the command failed.
    ASSERT_EQ(std::system(wxString::Format("xdotool mousemove %d %d click 1", row.x, row.y).c_str()), 0);
    EXPECT_TRUE(WaitFor([&] { return history->GetSelection() == 1; })) << history->GetSelection();
    EXPECT_EQ(expression->GetValue(), "6.00") << "a click only selects";

    // The pointer still rests on row 1, and 80 ms between the clicks make them one double-click.
    ASSERT_EQ(std::system("xdotool click --repeat 2 --delay 80 1"), 0);
    EXPECT_TRUE(WaitFor([&] { return expression->GetValue() == "2+2"; })) << expression->GetValue();
    EXPECT_EQ(history->GetCount(), 3u);
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL4")->GetValue(), "6.00") << "recall starts no calculation";

    Calculate("4+4");
    EXPECT_EQ(history->GetSelection(), 2) << "the selection stays with its row";
}

// The text on the clipboard; empty when there is none.
wxString ClipboardText()
{
    // The locker opens the clipboard and closes it on leaving the function; it offers only
    // operator!, hence the double negation below.
    wxClipboardLocker clipboard;
    wxTextDataObject text;
    return !!clipboard && wxTheClipboard->GetData(text) ? text.GetText() : wxString();
}

void PutOnClipboard(const wxString& text)
{
    wxClipboardLocker clipboard;
    ASSERT_TRUE(!!clipboard);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

// Types the keys a moment later, into the menu that the next step opens and waits in.
std::thread KeysIntoMenu(const char* keys)
{
    // An open menu keeps the main thread in its own loop, so the keys come from a second thread;
    // the one-second sleep lets the menu open first. The caller has to join the thread before it
    // goes out of scope, or the program terminates.
    return std::thread([keys] { std::system(wxString::Format("sleep 1; xdotool key --delay 100 %s", keys).c_str()); });
}

class HistoryCopyTest : public HistoryListTest
{
protected:
    void SetUp() override
    {
        HistoryListTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ShowThreeRows());
        // A known text, so that a copy left over from an earlier test cannot pass for a new one.
        PutOnClipboard("before");
    }

    void ClickRow(int row, int button)
    {
        const wxPoint point = HistoryRowOnScreen(history, row);
        ASSERT_EQ(std::system(wxString::Format("xdotool mousemove %d %d click %d", point.x, point.y, button).c_str()), 0);
    }
};

TEST_F(HistoryCopyTest, CtrlCCopiesTheSelectedRowAsShown)
{
    ClickRow(1, 1);
    // The key goes to whichever window has the focus, so the selection alone is not enough.
    ASSERT_TRUE(WaitFor([&] { return history->GetSelection() == 1 && history->GetWindow()->HasFocus(); }));
    ASSERT_TRUE(PressKeys("ctrl+c"));
    EXPECT_TRUE(WaitFor([] { return ClipboardText() == "2+2 = 4.00"; })) << ClipboardText();
    EXPECT_EQ(expression->GetValue(), "6.00") << "copying changes nothing in the window";
}

TEST_F(HistoryCopyTest, RightClickOnARowOffersToCopyItsResult)
{
    // Started before the click that opens the menu. Down twice reaches the second entry, which
    // copies just the result.
    std::thread keys = KeysIntoMenu("Down Down Return");
    ClickRow(2, 3);
    const bool copied = WaitFor([] { return ClipboardText() == "2.00"; });
    keys.join();
    EXPECT_TRUE(copied) << ClipboardText();
    EXPECT_EQ(history->GetSelection(), 2) << "the row clicked is the one the menu is for";
}

TEST_F(HistoryCopyTest, MenuKeysOpenTheMenuOnTheSelectedRow)
{
    ClickRow(0, 1);
    ASSERT_TRUE(WaitFor([&] { return history->GetSelection() == 0 && history->GetWindow()->HasFocus(); }));
    for (const char* key : {"Menu", "shift+F10"})
    {
        // Reset for each key, otherwise the second round would pass on the text copied in the
        // first.
        PutOnClipboard("before");
        // One Down reaches the first entry, which copies the whole row as shown.
        std::thread keys = KeysIntoMenu("Down Return");
        ASSERT_TRUE(PressKeys(key));
        const bool copied = WaitFor([] { return ClipboardText() == "3+3 = 6.00"; });
        keys.join();
        EXPECT_TRUE(copied) << key << ": " << ClipboardText();
    }
}

} // namespace
