/*
 * Turns the stored keys into one Settings value and back. ReadSettings takes every fallback from a
 * default-built Settings, so the defaults stand in one place, the struct. A key's name and kind
 * must agree between reading and writing, or the value is lost at the next start.
 */
#include "options/settings.h"

#include "options/stored_settings.h"

#include <wx/log.h>

namespace
{
// Writes one byte for each unit, in order: the default {true} becomes a 1 followed by zeros. The
// stored value and the default for reading share this form.
wxMemoryBuffer UnitFlagBytes(const UnitChecks& checked)
{
    wxMemoryBuffer bytes;
    for (const bool unit : checked)
        bytes.AppendByte(unit ? 1 : 0);
    return bytes;
}

// Any number but 1 and 2, for example 7 or -1, becomes Decimal, so LoadSettings can use the result
// as an index.
ResultView ResultViewOf(long resultSelection)
{
    switch (resultSelection)
    {
    case 1:
        return ResultView::Hexadecimal;
    case 2:
        return ResultView::Binary;
    default:
        return ResultView::Decimal;
    }
}
}

Settings ReadSettings(StoredSettings& store)
{
    // Values of the wrong kind read as their defaults without a message to the user.
    wxLogNull noLog;
    const Settings defaults;
    Settings settings;
    // Any number other than 0 counts as on.
    settings.saveHistory = store.ReadNumber("savehistory", defaults.saveHistory ? 1 : 0) != 0;
    settings.outputFormat = store.ReadText("resultfmt", defaults.outputFormat);
    settings.historyFormat = store.ReadText("historyfmt", defaults.historyFormat);
    settings.dateTimeFormat = store.ReadText("dtfmt", defaults.dateTimeFormat);
    settings.hideOnClose = store.ReadSwitch("closehide", defaults.hideOnClose);
    settings.runAtStartup = store.ReadSwitch("runwin", defaults.runAtStartup);
    settings.resultView = ResultViewOf(store.ReadNumber("resultsel", static_cast<long>(defaults.resultView)));
    const wxMemoryBuffer flags = store.ReadBytes("dtitems", UnitFlagBytes(defaults.unitFlags));
    settings.unitFlags = UnitChecksFromBytes(flags.GetData(), flags.GetDataLen());
    return settings;
}

void WriteSettings(const Settings& settings, StoredSettings& store)
{
    store.WriteText("resultfmt", settings.outputFormat);
    store.WriteText("historyfmt", settings.historyFormat);
    store.WriteText("dtfmt", settings.dateTimeFormat);
    store.WriteNumber("resultsel", static_cast<long>(settings.resultView));
    store.WriteBytes("dtitems", UnitFlagBytes(settings.unitFlags));
    store.WriteSwitch("runwin", settings.runAtStartup);
    store.WriteSwitch("closehide", settings.hideOnClose);
}

void WriteSaveHistory(const Settings& settings, StoredSettings& store)
{
    store.WriteSwitch("savehistory", settings.saveHistory);
}
