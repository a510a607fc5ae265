#pragma once

#include "platform/row_texts.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// The history list: the system's own list view, which asks for the rows it shows. The list
// keeps each row's text once, as UTF-8, and no object of the toolkit per row, so a long
// history costs little memory and time; screen readers read the rows through the list view.
// Rows are numbered from the top. A double-click on a row, or Enter on it, sends
// `wxEVT_LISTBOX_DCLICK` from the list, as a list box does. A right-click selects the row under
// the pointer; it, the Menu key and Shift+F10 send `wxEVT_CONTEXT_MENU` with a point on the
// screen (by the keyboard, on the selected row). Ctrl+C sends `wxEVT_MENU` with `wxID_COPY`.
class HistoryList
{
public:
    virtual ~HistoryList() = default;

    // The list's window, child of the parent it was made in.
    virtual wxWindow* GetWindow() = 0;

    // Puts the row on top, and lets the rows scroll far enough to show it whole.
    virtual void Prepend(const wxString& row) = 0;
    // Replaces all rows by these, and lets the rows scroll far enough to show the widest.
    virtual void Assign(RowTexts rows) = 0;
    // Removes every row; the rows scroll no more.
    virtual void Clear() = 0;

    virtual size_t GetCount() const = 0;
    virtual wxString GetString(size_t row) const = 0;
    // The selected row, wxNOT_FOUND when none is; the selection stays with its row when a row
    // is put on top.
    virtual int GetSelection() const = 0;
    // Selects the row, or none for wxNOT_FOUND.
    virtual void SetSelection(int row) = 0;

    // The width, in pixels, over which the rows can be scrolled.
    virtual int GetScrollWidth() const = 0;
};

// Makes the history list with the font given; the window is owned by its parent.
HistoryList* CreateHistoryList(wxWindow* parent, wxWindowID id, const wxSize& size, const wxFont& font,
                               const wxString& name);
