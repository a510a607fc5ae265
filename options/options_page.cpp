/*
 * Builds the options page and carries out what the user does there. BuildOptionsPage must run
 * first, with m_optionsPanel already made, because SetHelpPage and the handlers work on the
 * controls it creates. The three formats travel from field to member only when Save is pressed,
 * while the two check boxes are read directly when settings are written. The handlers that change
 * a setting end in StoreSettingsSoon, so a burst of changes shares one delayed store.
 */
#include "frame/QUELMARFrame.h"

#include "frame/layout_size.h"
#include "frame/message_box.h"
#include "frame/window_ids.h"
#include "options/help_text.h"
#include "platform/accessibility.h"
#include "platform/autostart.h"
#include "platform/program_font.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
const int kCentre = wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
const int kVCentre = wxALL | wxALIGN_CENTER_VERTICAL;
const int kRight = wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
}

void QUELMARFrame::BuildOptionsPage()
{
    // Zero rows means as many as the items need; they fill one column from the top: spacer,
    // formats, help, switches.
    wxFlexGridSizer* pageGrid = new wxFlexGridSizer(0, 1, 0, 0);
    // Rows count from 0, so spare height goes to the help row; a row added above it would need
    // this index raised.
    pageGrid->AddGrowableRow(2);

    m_optionsSpacer = new wxStaticText(m_optionsPanel, ID_STATICTEXT15, wxEmptyString, wxDefaultPosition,
                                       wxDefaultSize, 0, "ID_STATICTEXT15");
    pageGrid->Add(m_optionsSpacer, 1, kCentre, 5);

    // Cells fill from left to right, so each label must be added just before its field. Seven
    // items go into 4 x 2 cells: three pairs of label and field, then the Save button in the left
    // cell of the last row.
    wxFlexGridSizer* formatsGrid = new wxFlexGridSizer(4, 2, 0, 0);
    m_outputFormatLabel = new wxStaticText(m_optionsPanel, ID_STATICTEXT6, _("Output format:"), wxDefaultPosition,
                                           wxDefaultSize, 0, "ID_STATICTEXT6");
    m_outputFormatLabel->SetFont(ProgramFont(10));
    formatsGrid->Add(m_outputFormatLabel, 1, kVCentre, 5);
    // This text stands until LoadSettings puts the stored format in the field. As a printf format
    // it gives two decimals, right-aligned in 19 characters: 3.14159 becomes 15 spaces and 3.14.
    m_outputFormatField = new wxTextCtrl(m_optionsPanel, ID_TEXTCTRL5, _("%19.02f"), wxDefaultPosition,
                                         LayoutSize(this, 158, 28), wxTE_RIGHT, wxDefaultValidator, "ID_TEXTCTRL5");
    formatsGrid->Add(m_outputFormatField, 1, kRight, 5);
    m_historyFormatLabel = new wxStaticText(m_optionsPanel, ID_STATICTEXT7, _("History format:"), wxDefaultPosition,
                                            wxDefaultSize, 0, "ID_STATICTEXT7");
    m_historyFormatLabel->SetFont(ProgramFont(10));
    formatsGrid->Add(m_historyFormatLabel, 1, kVCentre, 5);
    m_historyFormatField = new wxTextCtrl(m_optionsPanel, ID_TEXTCTRL6, _("%s = %s"), wxDefaultPosition,
                                          LayoutSize(this, 157, 28), wxTE_RIGHT, wxDefaultValidator, "ID_TEXTCTRL6");
    formatsGrid->Add(m_historyFormatField, 1, kRight, 5);
    m_dateTimeFormatLabel = new wxStaticText(m_optionsPanel, ID_STATICTEXT8, _("Date/Time format:"),
                                             wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT8");
    m_dateTimeFormatLabel->SetFont(ProgramFont(10));
    formatsGrid->Add(m_dateTimeFormatLabel, 1, kVCentre, 5);
    m_dateTimeFormatField = new wxTextCtrl(m_optionsPanel, ID_TEXTCTRL8, wxEmptyString, wxDefaultPosition,
                                           LayoutSize(this, 241, 28), wxTE_RIGHT, wxDefaultValidator, "ID_TEXTCTRL8");
    formatsGrid->Add(m_dateTimeFormatField, 1, kCentre, 5);
    m_saveOptionsButton = new wxButton(m_optionsPanel, ID_BUTTON3, _("Save"), wxDefaultPosition,
                                       LayoutSize(this, 80, 23), 0, wxDefaultValidator, "ID_BUTTON3");
    m_saveOptionsButton->SetFont(ProgramFont(10));
    formatsGrid->Add(m_saveOptionsButton, 1, kVCentre, 5);
    pageGrid->Add(formatsGrid, 1, kVCentre, 5);

    wxFlexGridSizer* helpGrid = new wxFlexGridSizer(0, 3, 0, 0);
    wxStaticBoxSizer* helpBox = new wxStaticBoxSizer(wxHORIZONTAL, m_optionsPanel, _("Help"));
    m_helpWindow = new wxHtmlWindow(m_optionsPanel, ID_HTMLWINDOW1, wxDefaultPosition, LayoutSize(this, 474, 162),
                                    wxHW_SCROLLBAR_AUTO, "ID_HTMLWINDOW1");
    helpBox->Add(m_helpWindow, 1, wxALL | wxEXPAND, 5);
    helpGrid->Add(helpBox, 1, kVCentre, 5);
    pageGrid->Add(helpGrid, 1, kVCentre, 5);

    wxFlexGridSizer* switchesGrid = new wxFlexGridSizer(2, 1, 0, 0);
    switchesGrid->AddGrowableRow(1);
    m_runAtStartupBox = new wxCheckBox(m_optionsPanel, ID_CHECKBOX2, _("Run at Windows startup"), wxDefaultPosition,
                                       LayoutSize(this, 301, 12), 0, wxDefaultValidator, "ID_CHECKBOX2");
    m_runAtStartupBox->SetValue(false);
    m_runAtStartupBox->SetFont(ProgramFont(10));
    switchesGrid->Add(m_runAtStartupBox, 1, kCentre, 5);
    m_hideOnCloseBox = new wxCheckBox(m_optionsPanel, ID_CHECKBOX3, _("Hide on close"), wxDefaultPosition,
                                      LayoutSize(this, 301, 12), 0, wxDefaultValidator, "ID_CHECKBOX3");
    m_hideOnCloseBox->SetValue(false);
    m_hideOnCloseBox->SetFont(ProgramFont(10));
    switchesGrid->Add(m_hideOnCloseBox, 1, kCentre, 5);
    pageGrid->Add(switchesGrid, 1, wxALL, 5);

    // What a screen reader says: each field by the label before it; the spacer labels nothing.
    SetAccessibleLabel(m_optionsSpacer, nullptr);
    SetAccessibleLabel(m_outputFormatLabel, m_outputFormatField);
    SetAccessibleLabel(m_historyFormatLabel, m_historyFormatField);
    SetAccessibleLabel(m_dateTimeFormatLabel, m_dateTimeFormatField);
    SetAccessibleName(m_helpWindow, _("Help"));

    KeepNaturalSizes(m_optionsPanel);
    // The panel takes over pageGrid and deletes it, with the nested sizers, when it goes. Fit and
    // the minimum size come last, since they measure the items added above.
    m_optionsPanel->SetSizer(pageGrid);
    pageGrid->Fit(m_optionsPanel);
    pageGrid->SetSizeHints(m_optionsPanel);
}

void QUELMARFrame::SetHelpPage()
{
    // ToText gives the loaded page without its tags, so SetPage must come before it; a description
    // taken earlier would hold the previous page.
    m_helpWindow->SetPage(_(kHelpPageText));
    // The window draws its text itself: a screen reader reads it as the window's description.
    SetAccessibleDescription(m_helpWindow, m_helpWindow->ToText());
    m_helpPageSet = true;
}

// A link opens where the user reads such links, in the browser or the mail program, never in the help window.
void QUELMARFrame::OnHelpLinkClicked(wxHtmlLinkEvent& event)
{
    // Without event.Skip() the event counts as handled, and the HTML window does not load the link
    // itself.
    const wxString target = event.GetLinkInfo().GetHref();
    bool opened = false;
    {
        // The box below says it once, in the user's language.
        const wxLogNull quiet;
        opened = wxLaunchDefaultBrowser(target);
    }
    if (!opened)
        ShowMessageBox(wxString::Format(_("Can't open the link %s"), target), _("Error"), wxICON_ERROR, this);
}

// Until this runs, edits in the three fields reach neither the members nor the settings, since
// SaveSettings writes the members.
void QUELMARFrame::OnSaveOptions(wxCommandEvent&)
{
    m_outputFormat = m_outputFormatField->GetValue();
    m_historyFormat = m_historyFormatField->GetValue();
    m_dateTimeFormat = m_dateTimeFormatField->GetValue();
    StoreSettingsSoon();
}

void QUELMARFrame::OnHideOnClose(wxCommandEvent&)
{
    StoreSettingsSoon();
}

bool QUELMARFrame::UpdateAutostart(bool enable)
{
    return SetRunEntry("QUELMAR", StartupProgram(wxStandardPaths::Get().GetExecutablePath()), "-s", enable);
}

void QUELMARFrame::RetargetAutostart()
{
    RetargetRunEntry("QUELMAR", StartupProgram(wxStandardPaths::Get().GetExecutablePath()), "-s");
}

// The box already shows the new state when this event arrives, so its value is what the user asked
// for.
void QUELMARFrame::OnRunAtStartup(wxCommandEvent&)
{
    if (!UpdateAutostart(m_runAtStartupBox->GetValue()))
    {
        ShowMessageBox(_("Can't modify system registry"), _("Error"), wxICON_ERROR | wxICON_WARNING, this);
        // SetValue sends no check box event, so this handler does not run again. It must come
        // before StoreSettingsSoon, which would otherwise store the switch as on.
        m_runAtStartupBox->SetValue(false);
    }
    StoreSettingsSoon();
}
