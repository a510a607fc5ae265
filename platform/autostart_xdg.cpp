/*
 * Keeps the logon entry as one .desktop file in the user's autostart folder: enabling writes it
 * whole, disabling deletes it.
 */
#include "platform/autostart.h"

#include "platform/desktop_entry.h"
#include "platform/durable_file.h"
#include "platform/xdg_folders.h"

#include <cerrno>
#include <string>

#include <unistd.h>

bool SetRunEntry(const wxString& name, const wxString& executable, const wxString& arguments,
                 bool enable)
{
    // A slash would make the name a path into another folder.
    if (name.empty() || name.Contains("/"))
        return false;
    const wxString path = XdgConfigHome() + "/autostart/" + name.Lower() + ".desktop";
    // ENOTDIR means a parent in the path is no folder, so no entry can exist there either.
    if (!enable)
        return ::unlink(path.fn_str()) == 0 || errno == ENOENT || errno == ENOTDIR;
    if (executable.empty())
        return false;
    const wxString text = DesktopEntryText(DesktopExecLine(executable, arguments));
    return ReplaceFileDurably(path, std::string(text.utf8_str()));
}
