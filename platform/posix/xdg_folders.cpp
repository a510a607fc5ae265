#include "platform/posix/xdg_folders.h"

#include <wx/filefn.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

wxString XdgConfigHome()
{
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxString folder = paths.GetUserConfigDir();
    // wxStandardPaths::GetUserConfigDir returns a relative $XDG_CONFIG_HOME as it stands, wx 3.2.2.
    return wxIsAbsolutePath(folder) ? folder : wxGetHomeDir() + "/.config";
}

// wxStandardPaths knows no state folder, wx 3.2.2, and GLib's g_get_user_state_dir keeps
// the first value it finds for the whole run.
wxString XdgStateHome()
{
    wxString folder;
    if (wxGetEnv("XDG_STATE_HOME", &folder) && wxIsAbsolutePath(folder))
        return folder;
    return wxGetHomeDir() + "/.local/state";
}
