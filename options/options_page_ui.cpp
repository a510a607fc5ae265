/*
 * Builds the options page and answers its controls. BuildOptionsPage stacks a spacer, the formats,
 * the help and two check boxes in one column and keeps the controls in frame members; the other
 * methods use those members, so it has to run before them. The handlers copy what a control shows
 * into m_settings and then call StoreSettingsSoon. The formats are copied only when Save accepts
 * them, and the start-up box first changes the entry that starts the program.
 */
#include "frame/QUELMARFrame.h"

#include "calc/format_check.h"
#include "frame/layout_size.h"
#include "frame/message_box.h"
#include "frame/page_layout.h"
#include "frame/window_ids.h"
#include "options/help_text.h"
#include "platform/accessibility.h"
#include "platform/autostart.h"

#include <wx/button.h>
#include <wx/checkbox.h>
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
// Without a horizontal alignment the item stays at the left edge of its cell.
const int kVCentre = wxALL | wxALIGN_CENTER_VERTICAL;
// Moves the narrower fields to the right edge of their column: the date and time field, 241 wide,
// sets the column's width, and the fields of 158 and 157 line up with its right side.
const int kRight = wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
}

void QUELMARFrame::BuildOptionsPage()
{
    wxFlexGridSizer* pageGrid = new wxFlexGridSizer(0, 1, 0, 0);
    // Rows count from 0: spacer, formats, help, switches. Row 2 is therefore the help, which takes
    // the spare height; a row added above it means changing this number.
    pageGrid->AddGrowableRow(2);

    m_optionsSpacer = AddToGrid(pageGrid, new wxStaticText(m_optionsPanel, ID_STATICTEXT15, wxEmptyString,
                                                           wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT15"));

    wxFlexGridSizer* formatsGrid = AddToGrid(pageGrid, new wxFlexGridSizer(4, 2, 0, 0), kVCentre);
    // The three format rows: the label, then the field with its initial text, which the settings replace.
    const struct
    {
        wxWindowID labelId;
        const char* labelName;
        wxString label;
        wxWindowID fieldId;
        const char* fieldName;
        wxSize fieldSize;
        wxString initialText;
        int fieldFlags;
        // The addresses of the frame's members that receive the row's two controls, so that the
        // loop can fill them and later code can use them by name.
        wxStaticText** labelMember;
        wxTextCtrl** fieldMember;
    } formatRows[] = {
        {ID_STATICTEXT6, "ID_STATICTEXT6", _("Output format:"), ID_TEXTCTRL5, "ID_TEXTCTRL5", wxSize(158, 28),
         _("%19.02f"), kRight, &m_outputFormatLabel, &m_outputFormatField},
        {ID_STATICTEXT7, "ID_STATICTEXT7", _("History format:"), ID_TEXTCTRL6, "ID_TEXTCTRL6", wxSize(157, 28),
         _("%s = %s"), kRight, &m_historyFormatLabel, &m_historyFormatField},
        {ID_STATICTEXT8, "ID_STATICTEXT8", _("Date/Time format:"), ID_TEXTCTRL8, "ID_TEXTCTRL8", wxSize(241, 28),
         wxString(), kCentredInCell, &m_dateTimeFormatLabel, &m_dateTimeFormatField},
    };
    // The grid fills its cells from left to right, so each pass must add the label first and the
    // field second to keep them on one line.
    for (const auto& row : formatRows)
    {
        *row.labelMember =
            AddToGrid(formatsGrid, PageLabel(m_optionsPanel, row.labelId, row.label, row.labelName), kVCentre);
        *row.fieldMember = AddToGrid(formatsGrid,
                                     PageField(m_optionsPanel, row.fieldId, LayoutSize(this, row.fieldSize.x,
                                                                                      row.fieldSize.y),
                                               wxTE_RIGHT, wxNullFont, row.fieldName, row.initialText),
                                     row.fieldFlags);
    }
    // The three rows above take six of the eight cells, so the button lands in the fourth row,
    // under the labels.
    m_saveOptionsButton =
        AddToGrid(formatsGrid,
                  PageButton(m_optionsPanel, ID_BUTTON3, _("Save"), "ID_BUTTON3", LayoutSize(this, 80, 23)), kVCentre);

    wxFlexGridSizer* helpGrid = AddToGrid(pageGrid, new wxFlexGridSizer(0, 3, 0, 0), kVCentre);
    wxStaticBoxSizer* helpBox =
        AddToGrid(helpGrid, new wxStaticBoxSizer(wxHORIZONTAL, m_optionsPanel, _("Help")), kVCentre);
    m_helpWindow = AddToGrid(helpBox,
                             new wxHtmlWindow(m_optionsPanel, ID_HTMLWINDOW1, wxDefaultPosition,
                                              LayoutSize(this, 474, 162), wxHW_SCROLLBAR_AUTO, "ID_HTMLWINDOW1"),
                             wxALL | wxEXPAND);

    wxFlexGridSizer* switchesGrid = AddToGrid(pageGrid, new wxFlexGridSizer(2, 1, 0, 0), wxALL);
    switchesGrid->AddGrowableRow(1);
    const wxSize switchSize = LayoutSize(this, 301, 12);
    // Named as the user's system names the start of a session.
    const wxString runAtStartupLabel = RunEntryStartsWithWindows() ? _("Run at Windows startup") : _("Start at log-in");
    m_runAtStartupBox = AddToGrid(
        switchesGrid, PageCheckBox(m_optionsPanel, ID_CHECKBOX2, runAtStartupLabel, "ID_CHECKBOX2", switchSize));
    m_hideOnCloseBox = AddToGrid(
        switchesGrid, PageCheckBox(m_optionsPanel, ID_CHECKBOX3, _("Hide on close"), "ID_CHECKBOX3", switchSize));

    // What a screen reader says: each field by the label before it; the spacer labels nothing.
    SetAccessibleLabel(m_optionsSpacer, nullptr);
    SetAccessibleLabel(m_outputFormatLabel, m_outputFormatField);
    SetAccessibleLabel(m_historyFormatLabel, m_historyFormatField);
    SetAccessibleLabel(m_dateTimeFormatLabel, m_dateTimeFormatField);
    SetAccessibleLabel(helpBox->GetStaticBox(), m_helpWindow);
    SetAccessibleName(m_helpWindow, _("Help"));

    // Has to come before the fitting below, which works out the page's size from the sizes its
    // controls ask for at that moment.
    KeepNaturalSizes(m_optionsPanel);
    // From here the panel owns the grid and, through it, the nested sizers; nothing else may
    // delete them.
    m_optionsPanel->SetSizer(pageGrid);
    pageGrid->Fit(m_optionsPanel);
    pageGrid->SetSizeHints(m_optionsPanel);
}

void QUELMARFrame::SetHelpPage()
{
    // Each text is a catalogue entry of its own, so each is looked up alone and the results are
    // joined; a lookup of the joined text would find no entry.
    m_helpWindow->SetPage(_(kHelpPageText) + _(kProgrammerHelpText));
    // The window draws its text itself: a screen reader reads it as the window's description.
    SetAccessibleDescription(m_helpWindow, m_helpWindow->ToText());
    m_helpPageSet = true;
}

// A link opens where the user reads such links, in the browser or the mail program, never in the help window.
void QUELMARFrame::OnHelpLinkClicked(wxHtmlLinkEvent& event)
{
    const wxString target = event.GetLinkInfo().GetHref();
    // Declared outside the block so that the result outlives it: logging is silent only during the
    // launch and is back on before the message box is shown.
    bool opened = false;
    {
        // The box below says it once, in the user's language.
        const wxLogNull quiet;
        opened = wxLaunchDefaultBrowser(target);
    }
    if (!opened)
        ShowMessageBox(wxString::Format(_("Can't open the link %s"), target), _("Error"), wxICON_ERROR, this);
}

// A format that would not be used as typed is refused where it is typed, and the formats in force stay.
void QUELMARFrame::OnSaveOptions(wxCommandEvent&)
{
    // An empty text means that both formats are accepted. The date and time format is not part of
    // this check.
    const wxString refusal = FormatRefusal(m_outputFormatField->GetValue(), m_historyFormatField->GetValue());
    if (!refusal.empty())
    {
        ShowMessageBox(refusal, _("Error"), wxICON_ERROR, this);
        // Picks the field to correct: the output format if that one fails, otherwise the history
        // format. When both fail, the output format comes first and the other is reported at the
        // next Save.
        wxTextCtrl* refused = IsSafeOutputFormat(m_outputFormatField->GetValue()) ? m_historyFormatField
                                                                                    : m_outputFormatField;
        refused->SetFocus();
        refused->SelectAll();
        return;
    }
    // Reached only after the check, so a refused format leaves all three settings as they were.
    m_settings.outputFormat = m_outputFormatField->GetValue();
    m_settings.historyFormat = m_historyFormatField->GetValue();
    m_settings.dateTimeFormat = m_dateTimeFormatField->GetValue();
    StoreSettingsSoon();
}

void QUELMARFrame::OnHideOnClose(wxCommandEvent&)
{
    // OnClose tests this value and not the box, so the change counts from the next close on,
    // without a restart.
    m_settings.hideOnClose = m_hideOnCloseBox->GetValue();
    StoreSettingsSoon();
}

// A false result means the entry was not changed as asked; OnRunAtStartup then tells the user.
bool QUELMARFrame::UpdateAutostart(bool enable)
{
    return SetRunEntry("QUELMAR", StartupProgram(wxStandardPaths::Get().GetExecutablePath()), "-s", enable);
}

// Called by LoadSettings when the setting is on. The entry's name and the "-s" argument must stay
// the same as in UpdateAutostart, so that both work on the same entry.
void QUELMARFrame::RetargetAutostart()
{
    RetargetRunEntry("QUELMAR", StartupProgram(wxStandardPaths::Get().GetExecutablePath()), "-s");
}

void QUELMARFrame::OnRunAtStartup(wxCommandEvent&)
{
    if (!UpdateAutostart(m_runAtStartupBox->GetValue()))
    {
        ShowMessageBox(_("Can't modify system registry"), _("Error"), wxICON_ERROR | wxICON_WARNING, this);
        m_runAtStartupBox->SetValue(false);
    }
    // Read from the box again, because the branch above may have changed it since the click.
    m_settings.runAtStartup = m_runAtStartupBox->GetValue();
    StoreSettingsSoon();
}
