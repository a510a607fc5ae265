#include "frame/QUELMARFrame.h"

#include "calc/format_check.h"
#include "datetime/date_arith.h"
#include "frame/pending_save.h"
#include "frame/saved_history.h"
#include "platform/settings_store.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/confbase.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace
{
const char* const kDefaultDateTimeFormat = "%d.%m.%Y %H:%M:%S";
}

void QUELMARFrame::LoadSettings()
{
    // Values of the wrong kind read as their defaults without a message to the user.
    wxLogNull noLog;

    long saveHistory = 0;
    m_config->Read("savehistory", &saveHistory, 0L);
    m_saveHistoryBox->SetValue(saveHistory != 0);

    m_config->Read("resultfmt", &m_outputFormat, kDefaultOutputFormat);
    m_config->Read("historyfmt", &m_historyFormat, kDefaultHistoryFormat);
    m_config->Read("dtfmt", &m_dateTimeFormat, kDefaultDateTimeFormat);
    m_outputFormatField->SetValue(m_outputFormat);
    m_historyFormatField->SetValue(m_historyFormat);
    m_dateTimeFormatField->SetValue(m_dateTimeFormat);
    bool hideOnClose = false;
    m_config->Read("closehide", &hideOnClose, false);
    m_hideOnCloseBox->SetValue(hideOnClose);
    bool runAtStartup = false;
    m_config->Read("runwin", &runAtStartup, false);
    m_runAtStartupBox->SetValue(runAtStartup);
    if (runAtStartup)
        RetargetAutostart();

    LoadHistory();

    long resultSelection = 0;
    m_config->Read("resultsel", &resultSelection, 0L);
    if (resultSelection == 0)
        m_decChoice->SetValue(true);
    else if (resultSelection == 1)
        m_hexChoice->SetValue(true);
    else if (resultSelection == 2)
        m_binChoice->SetValue(true);

    // A stored value that is not binary data leaves the initial flags in place.
    wxMemoryBuffer storedFlags;
    if (m_config->Read("dtitems", &storedFlags) && storedFlags.GetDataLen() > 0)
        m_unitFlags = storedFlags;
}

void QUELMARFrame::SaveSettings()
{
    m_config->Write("resultfmt", m_outputFormat);
    m_config->Write("historyfmt", m_historyFormat);
    m_config->Write("dtfmt", m_dateTimeFormat);

    if (m_decChoice->GetValue())
        m_config->Write("resultsel", 0L);
    if (m_hexChoice->GetValue())
        m_config->Write("resultsel", 1L);
    if (m_binChoice->GetValue())
        m_config->Write("resultsel", 2L);

    // The page's check marks; a page never shown writes the ones it would have shown.
    UnitChecks checked = UnitChecksFromBytes(m_unitFlags.GetData(), m_unitFlags.GetDataLen());
    for (int unit = 0; m_unitList && unit < kUnitCount; ++unit)
        checked[unit] = m_unitList->IsChecked(unit);
    m_unitFlags.SetDataLen(0);
    for (const bool unit : checked)
        m_unitFlags.AppendByte(unit ? 1 : 0);
    m_config->Write("dtitems", m_unitFlags);

    m_config->Write("runwin", m_runAtStartupBox->GetValue());
    m_config->Write("closehide", m_hideOnCloseBox->GetValue());
}

void QUELMARFrame::StoreSettingsSoon()
{
    if (!SettingsStoredAsTheyChange())
        return;
    SaveSettings();
    m_config->Write("savehistory", m_saveHistoryBox->GetValue());
    m_pendingSave->Schedule();
}

// Reads no control but the "save history" box, and uses nothing of the display: it also runs when the display is gone.
void QUELMARFrame::StoreChanges()
{
    m_savedHistory->Store(m_saveHistoryBox->GetValue(), m_history);
    m_config->Flush();
}

void QUELMARFrame::OnSettingChanged(wxCommandEvent&)
{
    StoreSettingsSoon();
}
