#include "frame/QUELMARFrame.h"

#include "calc/format_check.h"
#include "calc/history_store.h"
#include "datetime/date_arith.h"
#include "options/pending_save.h"
#include "options/stored_settings.h"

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

    m_saveHistoryBox->SetValue(m_settings->ReadNumber("savehistory", 0) != 0);

    m_outputFormat = m_settings->ReadText("resultfmt", kDefaultOutputFormat);
    m_historyFormat = m_settings->ReadText("historyfmt", kDefaultHistoryFormat);
    m_dateTimeFormat = m_settings->ReadText("dtfmt", kDefaultDateTimeFormat);
    m_outputFormatField->SetValue(m_outputFormat);
    m_historyFormatField->SetValue(m_historyFormat);
    m_dateTimeFormatField->SetValue(m_dateTimeFormat);
    m_hideOnCloseBox->SetValue(m_settings->ReadSwitch("closehide", false));
    const bool runAtStartup = m_settings->ReadSwitch("runwin", false);
    m_runAtStartupBox->SetValue(runAtStartup);
    if (runAtStartup)
        RetargetAutostart();

    LoadHistory();

    const long resultSelection = m_settings->ReadNumber("resultsel", 0);
    if (resultSelection == 0)
        m_decChoice->SetValue(true);
    else if (resultSelection == 1)
        m_hexChoice->SetValue(true);
    else if (resultSelection == 2)
        m_binChoice->SetValue(true);

    // A stored value that is not binary data leaves the initial flags in place.
    m_unitFlags = m_settings->ReadBytes("dtitems", m_unitFlags);
}

void QUELMARFrame::SaveSettings()
{
    m_settings->WriteText("resultfmt", m_outputFormat);
    m_settings->WriteText("historyfmt", m_historyFormat);
    m_settings->WriteText("dtfmt", m_dateTimeFormat);

    if (m_decChoice->GetValue())
        m_settings->WriteNumber("resultsel", 0);
    if (m_hexChoice->GetValue())
        m_settings->WriteNumber("resultsel", 1);
    if (m_binChoice->GetValue())
        m_settings->WriteNumber("resultsel", 2);

    // The page's check marks; a page never shown writes the ones it would have shown.
    UnitChecks checked = UnitChecksFromBytes(m_unitFlags.GetData(), m_unitFlags.GetDataLen());
    for (int unit = 0; m_unitList && unit < kUnitCount; ++unit)
        checked[unit] = m_unitList->IsChecked(unit);
    m_unitFlags.SetDataLen(0);
    for (const bool unit : checked)
        m_unitFlags.AppendByte(unit ? 1 : 0);
    m_settings->WriteBytes("dtitems", m_unitFlags);

    m_settings->WriteSwitch("runwin", m_runAtStartupBox->GetValue());
    m_settings->WriteSwitch("closehide", m_hideOnCloseBox->GetValue());
}

void QUELMARFrame::StoreSettingsSoon()
{
    SaveSettings();
    m_settings->WriteSwitch("savehistory", m_saveHistoryBox->GetValue());
    m_pendingSave->Schedule();
}

// Reads no control but the "save history" box, and uses nothing of the display: it also runs when the display is gone.
void QUELMARFrame::StoreChanges()
{
    m_historyStore->Store(m_saveHistoryBox->GetValue(), m_history);
    m_config->Flush();
}

void QUELMARFrame::OnSettingChanged(wxCommandEvent&)
{
    StoreSettingsSoon();
}
