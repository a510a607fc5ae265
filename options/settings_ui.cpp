/*
 * Carries the settings between the store, m_settings and the controls. LoadSettings reads them and
 * shows them, so the pages' controls must exist by then; afterwards the handlers change m_settings
 * first and StoreSettingsSoon passes it on.
 */
#include "frame/QUELMARFrame.h"

#include "calc/calculation_history.h"
#include "frame/pending_save.h"
#include "options/settings.h"
#include "options/stored_settings.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

void QUELMARFrame::LoadSettings()
{
    m_settings = ReadSettings(*m_storedSettings);
    m_saveHistoryBox->SetValue(m_settings.saveHistory);
    m_history->SetSaving(m_settings.saveHistory);
    m_outputFormatField->SetValue(m_settings.outputFormat);
    m_historyFormatField->SetValue(m_settings.historyFormat);
    m_dateTimeFormatField->SetValue(m_settings.dateTimeFormat);
    m_hideOnCloseBox->SetValue(m_settings.hideOnClose);
    m_runAtStartupBox->SetValue(m_settings.runAtStartup);
    if (m_settings.runAtStartup)
        RetargetAutostart();

    LoadHistory();

    wxRadioButton* const choices[] = {m_decChoice, m_hexChoice, m_binChoice};
    // The array's order must follow the values of ResultView: 0 decimal, 1 hexadecimal, 2 binary.
    choices[static_cast<int>(m_settings.resultView)]->SetValue(true);
    // The unit ticks are shown when the "Date-Time" page is built.
}

void QUELMARFrame::SaveSettings()
{
    WriteSettings(m_settings, *m_storedSettings);
}

void QUELMARFrame::StoreSettingsSoon()
{
    // SaveSettings leaves out "savehistory", so that key is written separately here. Schedule does
    // nothing while its timer runs, so several quick changes share one store.
    SaveSettings();
    WriteSaveHistory(m_settings, *m_storedSettings);
    m_pendingSave->Schedule();
}

void QUELMARFrame::OnSaveHistoryChanged(wxCommandEvent&)
{
    m_settings.saveHistory = m_saveHistoryBox->GetValue();
    m_history->SetSaving(m_settings.saveHistory);
    StoreSettingsSoon();
}

void QUELMARFrame::OnResultViewChanged(wxCommandEvent&)
{
    // Decimal is what remains when neither of the other two buttons is chosen.
    m_settings.resultView = m_hexChoice->GetValue()   ? ResultView::Hexadecimal
                            : m_binChoice->GetValue() ? ResultView::Binary
                                                      : ResultView::Decimal;
    StoreSettingsSoon();
}
