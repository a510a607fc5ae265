#include "frame/QUELMARFrame.h"

#include "calc/calculation_history.h"
#include "frame/pending_save.h"
#include "frame/window_ids.h"
#include "options/stored_settings.h"
#include "platform/desktop_shortcut.h"
#include "platform/hotkey.h"
#include "platform/window_activation.h"
#include "platform/window_commands.h"
#include "platform/window_hiding.h"

#include <wx/confbase.h>
#include <wx/textctrl.h>

void QUELMARFrame::OnHotKey(wxKeyEvent& event)
{
    ToggleWindow();
    event.Skip();
}

void QUELMARFrame::OnWindowCommand(WindowCommand command, const std::string& activationToken)
{
    SetActivationToken(activationToken);
    switch (command)
    {
    case WindowCommand::Toggle:
        ToggleWindow();
        break;
    case WindowCommand::Show:
        BringWindowBack();
        break;
    case WindowCommand::Hide:
        HideWindow();
        break;
    }
}

void QUELMARFrame::ToggleWindow()
{
    if (!m_windowHiding->IsHidden())
        HideWindow();
    else
        BringWindowBack();
}

void QUELMARFrame::HideWindow()
{
    m_windowHiding->Hide();
}

void QUELMARFrame::BringWindowBack()
{
    m_windowHiding->Show();
    m_expressionField->SetFocus();
    ActivateWindow(this, m_expressionField);
    Maximize(false);
    if (IsIconized())
        Iconize(false);
    m_expressionField->SetSelection(-1, -1);
}

void QUELMARFrame::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && m_settings.hideOnClose && !m_quitting)
    {
        m_windowHiding->Hide();
        event.Veto();
        return;
    }
    SaveSettings();
    SaveHistory();
    event.Skip();
}

// Not passed on: the toolkit would answer with a close, which "Hide on close" turns into a
// hide and a refusal. The session may always end; the settings are saved when it does.
void QUELMARFrame::OnQueryEndSession(wxCloseEvent&)
{
}

void QUELMARFrame::OnEndSession(wxCloseEvent& event)
{
    SaveSettings();
    SaveHistory();
    // The toolkit then destroys the windows and ends the program without a close event.
    event.Skip();
}

// Uses nothing of the display: it also runs when the display is gone.
void QUELMARFrame::StoreChanges()
{
    m_history->Store();
    m_config->Flush();
}

void QUELMARFrame::OnQuit(wxCommandEvent&)
{
    m_quitting = true;
    Close(false);
}

QUELMARFrame::~QUELMARFrame()
{
    // Nothing is stored any more from here on, not even when the display breaks during the teardown.
    m_pendingSave.reset();
    UnregisterGlobalHotKey(this, kHotKeyId);
    m_history.reset();
    m_storedSettings.reset();
    delete m_config;
}
