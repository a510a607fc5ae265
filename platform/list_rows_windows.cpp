#include "platform/list_rows.h"

#include <wx/arrstr.h>
#include <wx/listbox.h>
#include <wx/msw/wrapwin.h>

// A Windows list box measures no row to lay the rows out; with wxHSCROLL, wxListBox sets the
// horizontal extent itself from all its rows, in idle time after they change
// (`wxListBox::SetHorizontalExtent` from `OnInternalIdle`, wx 3.2.2).
void UseUniformListRows(wxListBox*) {}

void AppendListRows(wxListBox* list, const wxArrayString& rows)
{
    list->Append(rows);
}

void WidenListFor(wxListBox*, const wxString&) {}

void NarrowEmptyList(wxListBox*) {}

int ListScrollWidth(wxListBox* list)
{
    return static_cast<int>(::SendMessage(static_cast<HWND>(list->GetHWND()), LB_GETHORIZONTALEXTENT, 0, 0));
}

// Windows empties a list box in one message.
void DropListRows(wxListBox* list)
{
    list->Clear();
}
