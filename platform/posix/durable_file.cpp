/*
 * Replaces, reads, extends, identifies, removes and locks files for data that should outlast a
 * crash. ReplaceFileDurably writes a temporary file beside the target, flushes it and renames it
 * over the old one, while AppendLinesDurably writes into the file in place. Both create missing
 * folders first and flush the folder after giving it a new entry. FolderLock lets several
 * processes take turns around such steps.
 */
#include "platform/durable_file.h"

#include "platform/posix/write_all.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// stat follows links, so a link to a folder counts as a folder.
bool IsDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the folder and its missing parents, private to the user as the XDG base
// directory rules ask for new folders.
bool MakeFolderPath(const std::string& path)
{
    // The search starts at 1 to pass over the root slash: "/home/u/.config" is tried as "/home",
    // "/home/u" and then whole, when no slash is left.
    for (std::string::size_type slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        // Another process may create the folder between the check and mkdir, so EEXIST is accepted
        // if a folder is there now; a plain file of that name still fails.
        if (!part.empty() && !IsDirectory(part) && ::mkdir(part.c_str(), 0700) != 0 &&
            !(errno == EEXIST && IsDirectory(part)))
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// The temporary file starts out private and its mode survives the rename, so the old file's
// permissions have to be carried over to it.
mode_t ModeFor(const std::string& path)
{
    struct stat original;
    if (::stat(path.c_str(), &original) == 0)
        return original.st_mode & 07777;
    // The mask can be read only by setting it, so the old value is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 gives 0644, as for a file created in the ordinary way.
    return 0666 & ~mask;
}

// Some file systems refuse to flush a folder; the rename is made all the same.
void FlushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
}

bool ReplaceFileDurably(const wxString& path, const std::string& bytes)
{
    const std::string file(path.fn_str());
    const std::string::size_type slash = file.rfind('/');
    // Both a folder and a name are needed: "notes" and "/a/" are refused.
    if (slash == std::string::npos || slash + 1 == file.size())
        return false;
    const std::string folder = slash == 0 ? std::string("/") : file.substr(0, slash);
    if (!MakeFolderPath(folder))
        return false;
    // Stays in the target's folder because rename cannot cross file systems. "/a/b.conf" gives
    // "/a/.b.conf.XXXXXX", whose last six characters mkostemp fills in.
    std::string temporary = file.substr(0, slash + 1) + "." + file.substr(slash + 1) + ".XXXXXX";
    const int fd = ::mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0)
        return false;
    // The flush must succeed before the rename; otherwise a crash could leave the file's name on
    // contents that never reached the disk.
    const bool written = ::fchmod(fd, ModeFor(file)) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // Until the rename succeeds the old file is untouched, so a failure costs only the temporary
    // one.
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}

FileReading ReadWholeFile(const wxString& path, std::string* bytes)
{
    bytes->clear();
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    // Only a file that does not exist is Missing; one that cannot be opened for another reason is
    // Failed, so that callers can tell the two apart.
    if (fd < 0)
        return errno == ENOENT ? FileReading::Missing : FileReading::Failed;
    struct stat info;
    // The size is only a hint that saves reallocations; the loop reads until the end, wherever
    // that is by then.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        bytes->reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;)
    {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            ::close(fd);
            if (count == 0)
                return FileReading::Read;
            // Drops what was read so far, so that a failure never passes on part of a file.
            bytes->clear();
            return FileReading::Failed;
        }
        bytes->append(chunk, static_cast<size_t>(count));
    }
}

namespace
{
// Gives fewer bytes than asked for at the end of the file, and leaves the file position alone.
bool ReadAt(int fd, off_t offset, size_t count, std::string* bytes)
{
    bytes->assign(count, '\0');
    ssize_t got;
    while ((got = ::pread(fd, &(*bytes)[0], count, offset)) < 0 && errno == EINTR)
    {
    }
    if (got < 0)
        return false;
    bytes->resize(static_cast<size_t>(got));
    return true;
}

// Positions the file's end so that what is written next starts a line after firstLine.
bool PrepareLineEnd(int fd, const std::string& firstLine)
{
    std::string start;
    if (!ReadAt(fd, 0, firstLine.size(), &start))
        return false;
    // A new, shorter or different file is emptied and begun again. The caller's lines follow
    // directly, so firstLine must bring its own line end.
    if (start != firstLine)
        return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, firstLine);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0)
        return false;
    std::string last;
    // The size is at least 1 here, because the file starts with firstLine, which the caller has
    // checked is not empty.
    if (!ReadAt(fd, size - 1, 1, &last))
        return false;
    // An earlier append may have been cut off in mid-line; the line end keeps the new lines from
    // joining that rest.
    return last == "\n" || WriteAll(fd, "\n");
}
}

bool AppendLinesDurably(const wxString& path, const std::string& firstLine, const std::string& lines)
{
    const std::string file(path.fn_str());
    const std::string::size_type slash = file.rfind('/');
    if (slash == std::string::npos || slash == 0 || firstLine.empty() || !MakeFolderPath(file.substr(0, slash)))
        return false;
    // Has to be asked before the open, which creates the file.
    const bool existed = ::access(file.c_str(), F_OK) == 0;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = PrepareLineEnd(fd, firstLine) && WriteAll(fd, lines) && ::fdatasync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // A file created by this call is removed again on failure, while an older one stays.
    if (!existed && !(written && closed))
    {
        ::unlink(file.c_str());
        return false;
    }
    if (!existed)
        FlushFolder(file.substr(0, slash));
    return written && closed;
}

// Device, inode and size, as in "2049:131:512". ReplaceFileDurably changes the inode and an append
// the size, so comparing two results shows either.
std::string FileIdentity(const wxString& path)
{
    struct stat info;
    if (::stat(path.fn_str(), &info) != 0)
        return "none";
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size);
}

bool RemoveFile(const wxString& path)
{
    return ::unlink(path.fn_str()) == 0 || errno == ENOENT;
}

FolderLock::FolderLock(const wxString& folder) : m_lock(-1)
{
    const std::string path(folder.fn_str());
    if (!MakeFolderPath(path))
        return;
    // The folder is locked rather than a file in it, because a replaced file is a new inode and a
    // lock would stay behind on the old one. It holds off only those who take the same lock.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR)
    {
    }
    m_lock = fd;
}

FolderLock::~FolderLock()
{
    // Closing the folder releases the lock.
    if (m_lock >= 0)
        ::close(static_cast<int>(m_lock));
}
