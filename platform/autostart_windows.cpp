#include "platform/autostart.h"

#include <wx/log.h>
#include <wx/msw/registry.h>

bool SetRunEntry(const wxString& name, const wxString& executable, const wxString& arguments,
                 bool enable)
{
    // The caller reports a failure itself; the toolkit's own messages would repeat it.
    wxLogNull noLog;
    wxRegKey key("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    bool ok = key.Exists();
    if (!ok)
        return ok;
    if (enable)
        ok = key.SetValue(name, "\"" + executable + "\" " + arguments);
    else
        key.DeleteValue(name);
    return ok;
}
