/*
 * Shows the About box: the catalogue is searched with the text's %s still in place.
 */
#include "frame/QUELMARFrame.h"

#include "frame/message_box.h"
#include "options/help_text.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

void QUELMARFrame::OnAbout(wxCommandEvent&)
{
    const wxString text = wxString::Format(_(kAboutText), g_revision);
    ShowMessageBox(text, _("About"), wxOK | wxCENTRE, nullptr);
}
