#include "frame/QUELMARFrame.h"

#include "frame/saved_history.h"
#include "platform/hotkey.h"
#include "platform/list_rows.h"

#include <wx/checkbox.h>
#include <wx/confbase.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

void QUELMARFrame::OnHotKey(wxKeyEvent& event)
{
    if (IsShown())
    {
        Show(false);
    }
    else
    {
        Show(true);
        m_expressionField->SetFocus();
        ActivateWindow(this, m_expressionField);
        Maximize(false);
        if (IsIconized())
            Iconize(false);
        m_expressionField->SetSelection(-1, -1);
    }
    event.Skip();
}

void QUELMARFrame::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && m_hideOnCloseBox->GetValue() && !m_quitting)
    {
        Show(false);
        event.Veto();
        return;
    }
    SaveSettings();
    SaveHistory();
    event.Skip();
}

void QUELMARFrame::OnQuit(wxCommandEvent&)
{
    m_quitting = true;
    Close(false);
}

QUELMARFrame::~QUELMARFrame()
{
    // A long history would otherwise be removed from the list row by row.
    DropListRows(m_historyList);
    UnregisterGlobalHotKey(this, 1);
    delete m_config;
}
