/*
 * Shows a menu for the selected history row and copies its listed text or its result alone; each
 * handler asks the list for the selection again.
 */
#include "frame/QUELMARFrame.h"

#include "calc/calculation_history.h"
#include "frame/window_ids.h"
#include "platform/history_list.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace
{
void CopyToClipboard(const wxString& text)
{
    // The clipboard takes ownership of the data object, and closes when the locker leaves scope.
    wxClipboardLocker clipboard;
    if (!!clipboard)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}
}

void QUELMARFrame::OnHistoryContextMenu(wxContextMenuEvent& event)
{
    if (m_historyList->GetSelection() == wxNOT_FOUND)
        return;
    wxMenu menu;
    menu.Append(wxID_COPY, _("Copy"));
    menu.Append(ID_MENUITEM3, _("Copy result"));
    PopupMenu(&menu, ScreenToClient(event.GetPosition()));
}

void QUELMARFrame::OnCopyHistoryRow(wxCommandEvent&)
{
    const int row = m_historyList->GetSelection();
    if (row != wxNOT_FOUND)
        CopyToClipboard(m_historyList->GetString(row));
}

void QUELMARFrame::OnCopyHistoryResult(wxCommandEvent&)
{
    // The row serves as the entry's index, so one beyond the entries copies nothing.
    const int row = m_historyList->GetSelection();
    if (row != wxNOT_FOUND && static_cast<size_t>(row) < m_history->Entries().size())
        CopyToClipboard(m_history->Entries().Result(row));
}
