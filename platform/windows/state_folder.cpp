/*
 * Names the program's folder under the user's roaming application data, falling back to the
 * APPDATA variable; it does not create the folder.
 */
#include "platform/state_folder.h"

#include <wx/msw/wrapwin.h>
#include <wx/utils.h>

#include <knownfolders.h>
#include <shlobj.h>

wxString StateFolder()
{
    wchar_t* roaming = nullptr;
    wxString folder;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming) == S_OK)
        folder = roaming;
    ::CoTaskMemFree(roaming);
    if (folder.empty())
        wxGetEnv("APPDATA", &folder);
    return folder + "\\quelmar";
}
