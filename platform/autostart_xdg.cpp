#include "platform/autostart.h"

#include "platform/desktop_entry.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool IsDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the folder and its missing parents, private to the user as the
// base-directory rules ask for new configuration folders.
bool MakeFolders(const std::string& path)
{
    for (std::string::size_type slash = path.find('/', 1); ; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        if (!IsDirectory(part) && ::mkdir(part.c_str(), 0700) != 0 && !(errno == EEXIST && IsDirectory(part)))
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// $XDG_CONFIG_HOME when it is an absolute path, otherwise ~/.config; empty
// when neither gives an absolute path.
std::string ConfigHome()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/')
        return configHome;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    return std::string();
}

bool WriteAll(int fd, const std::string& text)
{
    std::string::size_type done = 0;
    while (done < text.size())
    {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::string::size_type>(written);
    }
    return true;
}

// A reader sees the old entry or the new one, never a part of it.
bool WriteFileAtomically(const std::string& folder, const std::string& path, const std::string& text)
{
    std::string temporary = folder + "/.quelmar-autostart-XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace

bool SetRunEntry(const wxString& name, const wxString& executable, const wxString& arguments,
                 bool enable)
{
    const std::string configHome = ConfigHome();
    if (configHome.empty() || name.empty() || name.Contains("/"))
        return false;
    const std::string folder = configHome + "/autostart";
    const std::string path = folder + "/" + std::string(name.Lower().utf8_str()) + ".desktop";
    if (!enable)
        return ::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR;
    if (executable.empty() || !MakeFolders(folder))
        return false;
    const wxString text = DesktopEntryText(DesktopExecLine(executable, arguments));
    return WriteFileAtomically(folder, path, std::string(text.utf8_str()));
}
