#include "platform/list_rows.h"

#include <wx/listbox.h>

// Windows empties a list box in one message.
void DropListRows(wxListBox* list)
{
    list->Clear();
}
