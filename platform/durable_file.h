#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

// Replaces the file with the bytes so that a crash, a power cut or a full disk leaves
// the old file or the new one, never a part: the bytes go to a temporary file beside it,
// which is flushed to disk and renamed into place, and then the folder is flushed. The
// file keeps its permissions; a new one gets those the umask allows. Missing folders are
// made, private to the user. True when the new file is in place.
bool ReplaceFileDurably(const wxString& path, const std::string& bytes);

enum class FileReading
{
    Read,
    Missing,
    Failed
};

// The whole file as it is on disk.
FileReading ReadWholeFile(const wxString& path, std::string* bytes);

// Appends the lines to the file and flushes them to disk. The file begins with firstLine
// (with its line end): one that begins otherwise, or is missing, is started anew with it.
// A last line cut short by a crash is ended first, so that the new lines stand on their
// own. True when the lines are on disk; a file made for them that could not take them is
// removed again.
bool AppendLinesDurably(const wxString& path, const std::string& firstLine, const std::string& lines);

// Names this version of the file, "none" when there is none: every replacement is a new
// file, made while the old one still exists, and so is named otherwise.
std::string FileIdentity(const wxString& path);

// Removes the file; true when it is gone, also when it was never there.
bool RemoveFile(const wxString& path);

// Holds an exclusive lock on the folder, made when missing, while it lives, so that two
// running copies take turns on the files in it; the files themselves stay unlocked, since
// they are replaced by renames. Where the folder cannot be made it locks nothing.
class FolderLock
{
public:
    explicit FolderLock(const wxString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    // What holds the lock, as the system names it; -1 for nothing.
    std::intptr_t m_lock;
};
