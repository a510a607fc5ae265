#pragma once

#include <wx/string.h>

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
