#include "platform/autostart.h"

#include "platform/desktop_entry.h"
#include "platform/durable_file.h"
#include "platform/posix/xdg_folders.h"

#include <wx/filename.h>

#include <cerrno>
#include <string>

#include <unistd.h>

namespace
{

// Where the launcher lies, relative to the folder of the calculator; set by the build.
const char kLauncherFromProgram[] = QUELMAR_LAUNCHER_FROM_PROGRAM;

bool ValidEntryName(const wxString& name)
{
    return !name.empty() && !name.Contains("/");
}

wxString EntryPath(const wxString& name)
{
    return XdgConfigHome() + "/autostart/" + name.Lower() + ".desktop";
}

} // namespace

bool SetRunEntry(const wxString& name, const wxString& executable, const wxString& arguments,
                 bool enable)
{
    if (!ValidEntryName(name))
        return false;
    const wxString path = EntryPath(name);
    if (!enable)
        return ::unlink(path.fn_str()) == 0 || errno == ENOENT || errno == ENOTDIR;
    if (executable.empty())
        return false;
    const wxString text = DesktopEntryText(DesktopExecLine(executable, arguments));
    return ReplaceFileDurably(path, std::string(text.utf8_str()));
}

wxString StartupProgram(const wxString& runningProgram)
{
    wxFileName launcher(wxFileName(runningProgram).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) +
                        kLauncherFromProgram);
    launcher.Normalize(wxPATH_NORM_DOTS);
    return launcher.IsFileExecutable() ? launcher.GetFullPath() : runningProgram;
}

void RetargetRunEntry(const wxString& name, const wxString& executable, const wxString& arguments)
{
    if (!ValidEntryName(name) || executable.empty())
        return;
    const wxString path = EntryPath(name);
    std::string bytes;
    if (ReadWholeFile(path, &bytes) != FileReading::Read)
        return;
    const wxString text = RetargetedDesktopEntry(wxString::FromUTF8(bytes), DesktopExecLine(executable, arguments));
    if (!text.empty())
        ReplaceFileDurably(path, std::string(text.utf8_str()));
}

bool RunEntryStartsWithWindows()
{
    return false;
}
