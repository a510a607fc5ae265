/*
 * Replaces, reads, appends to, identifies and removes files, and lets copies of the program take
 * turns through a lock file. Both writing functions create the folder first, then write, flush and
 * close, and report success only when each step worked. A replacement is built in a temporary file
 * beside the target and renamed over it, so a failure before the rename leaves the old file as it
 * was. No function here takes the folder lock itself: a caller whose steps must not mix with
 * another copy's has to hold a FolderLock around them.
 */
#include "platform/durable_file.h"

#include <wx/msw/wrapwin.h>

#include <algorithm>
#include <string>

namespace
{
// Every file is opened so that the other copy may read, write, rename over or remove it meanwhile: a
// replacement then never fails because the other copy is reading.
const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring::size_type LastSeparator(const std::wstring& path)
{
    return path.find_last_of(L"\\/");
}

bool IsDirectory(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Creates the folder and its missing parents; a drive or a share at the start is taken as it is.
bool MakeFolderPath(const std::wstring& path)
{
    // The search starts at index 3 to pass over a drive's root: "C:\data\logs" gives "C:\data",
    // then the whole path.
    for (std::wstring::size_type separator = path.find_first_of(L"\\/", 3);;
         separator = path.find_first_of(L"\\/", separator + 1))
    {
        const std::wstring part = path.substr(0, separator);
        // Another copy may create the folder between the check and the call, so "already exists"
        // is accepted, but not when a plain file has that name.
        if (!part.empty() && !IsDirectory(part) && !::CreateDirectoryW(part.c_str(), nullptr) &&
            !(::GetLastError() == ERROR_ALREADY_EXISTS && IsDirectory(part)))
            return false;
        if (separator == std::wstring::npos)
            return true;
    }
}

bool WriteAll(HANDLE file, const std::string& bytes)
{
    std::string::size_type done = 0;
    while (done < bytes.size())
    {
        // WriteFile takes a 32-bit count, so at most 1 GiB goes out per call: 2.5 GiB is written
        // as 1, 1 and 0.5.
        const DWORD chunk = static_cast<DWORD>(std::min<std::string::size_type>(bytes.size() - done, 1 << 30));
        DWORD written = 0;
        // A call that succeeds but writes nothing would otherwise repeat this loop forever.
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// Gives fewer than count bytes when the file ends sooner, and leaves the file position after the
// bytes read.
bool ReadAt(HANDLE file, LONGLONG offset, DWORD count, std::string* bytes)
{
    LARGE_INTEGER position;
    position.QuadPart = offset;
    bytes->assign(count, '\0');
    DWORD got = 0;
    if (!::SetFilePointerEx(file, position, nullptr, FILE_BEGIN) ||
        (count > 0 && !::ReadFile(file, &(*bytes)[0], count, &got, nullptr)))
        return false;
    bytes->resize(got);
    return true;
}

bool SeekTo(HANDLE file, LONGLONG offset, DWORD from)
{
    LARGE_INTEGER position;
    position.QuadPart = offset;
    return ::SetFilePointerEx(file, position, nullptr, from) != 0;
}

// Positions the file's end so that what is written next starts a line after firstLine.
bool PrepareLineEnd(HANDLE file, const std::string& firstLine)
{
    std::string start;
    if (!ReadAt(file, 0, static_cast<DWORD>(firstLine.size()), &start))
        return false;
    // A new, empty file also lands here, as "" differs from firstLine; a file with another
    // beginning loses its whole content.
    if (start != firstLine)
        return SeekTo(file, 0, FILE_BEGIN) && ::SetEndOfFile(file) && WriteAll(file, firstLine);
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file, &size))
        return false;
    std::string last;
    // The size is at least that of firstLine, which AppendLinesDurably requires to be non-empty,
    // so the offset is not negative. Reading moved the position, hence the seek back to the end.
    if (!ReadAt(file, size.QuadPart - 1, 1, &last) || !SeekTo(file, 0, FILE_END))
        return false;
    // An append cut off in mid-line leaves no line feed at the end; adding one keeps the new lines
    // apart from that remainder.
    return last == "\n" || WriteAll(file, "\n");
}

// Owns one handle and closes it on early returns. Writers call Close themselves to learn whether
// it failed; a second Close does nothing and returns true.
class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return m_handle; }
    bool Close()
    {
        const bool closed = !IsOpen() || ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};
}

bool ReplaceFileDurably(const wxString& path, const std::string& bytes)
{
    const std::wstring file = path.ToStdWstring();
    const std::wstring::size_type separator = LastSeparator(file);
    // The path needs both a folder and a name: "notes.txt" and "C:\data\" are refused.
    if (separator == std::wstring::npos || separator + 1 == file.size())
        return false;
    const std::wstring folder = file.substr(0, separator);
    if (!MakeFolderPath(folder))
        return false;
    wchar_t temporary[MAX_PATH + 16];
    // GetTempFileNameW takes no folder longer than MAX_PATH - 14, so the longest accepted here has
    // 245 characters. With 0 as the number it creates the file, which is why the next call opens
    // an existing one.
    if (folder.size() >= MAX_PATH - 14 || !::GetTempFileNameW(folder.c_str(), L"qlm", 0, temporary))
        return false;
    FileHandle written(::CreateFileW(temporary, GENERIC_WRITE, kShareAll, nullptr, TRUNCATE_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    const bool flushed = written.IsOpen() && WriteAll(written.Handle(), bytes) && ::FlushFileBuffers(written.Handle());
    // Written through: the rename is on disk when the call returns, after the bytes it puts in place.
    if (!written.Close() || !flushed ||
        !::MoveFileExW(temporary, file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        ::DeleteFileW(temporary);
        return false;
    }
    return true;
}

// Missing is kept apart from Failed so that the caller can tell an absent file from an unreadable
// one; bytes is empty in both cases.
FileReading ReadWholeFile(const wxString& path, std::string* bytes)
{
    bytes->clear();
    FileHandle file(::CreateFileW(path.wc_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
    {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileReading::Missing
                                                                                : FileReading::Failed;
    }
    // The size only saves reallocations; the loop reads until a call returns no bytes, even if the
    // file has grown or shrunk.
    LARGE_INTEGER size;
    if (::GetFileSizeEx(file.Handle(), &size))
        bytes->reserve(static_cast<size_t>(size.QuadPart));
    char chunk[65536];
    for (;;)
    {
        DWORD count = 0;
        if (!::ReadFile(file.Handle(), chunk, sizeof chunk, &count, nullptr))
        {
            bytes->clear();
            return FileReading::Failed;
        }
        if (count == 0)
            return FileReading::Read;
        bytes->append(chunk, count);
    }
}

bool AppendLinesDurably(const wxString& path, const std::string& firstLine, const std::string& lines)
{
    const std::wstring file = path.ToStdWstring();
    const std::wstring::size_type separator = LastSeparator(file);
    if (separator == std::wstring::npos || separator == 0 || firstLine.empty() ||
        !MakeFolderPath(file.substr(0, separator)))
        return false;
    FileHandle journal(::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!journal.IsOpen())
        return false;
    // OPEN_ALWAYS reports through the last error whether the file was there; it must be read
    // before another system call changes it.
    const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    const bool written = PrepareLineEnd(journal.Handle(), firstLine) && WriteAll(journal.Handle(), lines) &&
                         ::FlushFileBuffers(journal.Handle());
    const bool closed = journal.Close();
    // Only a file created by this call is removed on failure; an older one stays, possibly with
    // part of the new lines.
    if (!existed && !(written && closed))
    {
        ::DeleteFileW(file.c_str());
        return false;
    }
    return written && closed;
}

// Volume, file index and size change when another file takes the path or the length differs; a
// rewrite in place of equal length goes unnoticed. With a high part of 1 and a low part of 5 the
// index is 4294967301.
std::string FileIdentity(const wxString& path)
{
    FileHandle file(::CreateFileW(path.wc_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    if (!file.IsOpen() || !::GetFileInformationByHandle(file.Handle(), &information))
        return "none";
    const unsigned long long index =
        (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    const unsigned long long size =
        (static_cast<unsigned long long>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    return std::to_string(information.dwVolumeSerialNumber) + ':' + std::to_string(index) + ':' +
           std::to_string(size);
}

bool RemoveFile(const wxString& path)
{
    return ::DeleteFileW(path.wc_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

// Byte locks are mandatory on Windows: the lock is taken on a file of its own, which nothing reads.
FolderLock::FolderLock(const wxString& folder) : m_lock(-1)
{
    const std::wstring path = folder.ToStdWstring();
    if (!MakeFolderPath(path))
        return;
    HANDLE file = ::CreateFileW((path + L"\\quelmar.lock").c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED whole = {};
    // Without LOCKFILE_FAIL_IMMEDIATELY the call waits until the other holder lets go. The locked
    // byte may lie past the end, so the file can stay empty.
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole))
    {
        ::CloseHandle(file);
        return;
    }
    // Set only once the lock is held; -1 tells the destructor that there is nothing to release.
    m_lock = reinterpret_cast<std::intptr_t>(file);
}

FolderLock::~FolderLock()
{
    if (m_lock == -1)
        return;
    HANDLE file = reinterpret_cast<HANDLE>(m_lock);
    OVERLAPPED whole = {};
    ::UnlockFileEx(file, 0, 1, 0, &whole);
    ::CloseHandle(file);
}
