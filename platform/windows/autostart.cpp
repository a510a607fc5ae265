#include "platform/autostart.h"

#include <wx/log.h>
#include <wx/msw/registry.h>

bool SetRunEntry(const wxString& name, const wxString& executable, const wxString& arguments,
                 bool enable)
{
    // The caller reports a failure itself, and removing a missing value is no
    // failure at all: the toolkit's own error messages would be wrong or repeated.
    wxLogNull noLog;
    wxRegKey key("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    bool ok = key.Exists();
    if (ok && enable)
        ok = key.SetValue(name, "\"" + executable + "\" " + arguments);
    else if (ok)
        key.DeleteValue(name);
    return ok;
}

wxString StartupProgram(const wxString& runningProgram)
{
    return runningProgram;
}

// The Run value keeps the place it was given until the box is ticked again.
void RetargetRunEntry(const wxString&, const wxString&, const wxString&)
{
}

bool RunEntryStartsWithWindows()
{
    return true;
}
