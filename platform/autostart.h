#pragma once

#include <wx/string.h>

// Adds (enable) or removes the entry named name that starts the program file
// executable with arguments when the user logs on. True means success;
// removing an entry that is not there is a success.
bool SetRunEntry(const wxString& name, const wxString& executable, const wxString& arguments,
                 bool enable);

// The program file that the entry names, for the running program file: the command that the user
// starts, which outlasts updates of the files behind it (on Linux the launcher installed beside the
// calculator, when it is there; on Windows the program file itself).
wxString StartupProgram(const wxString& runningProgram);

// Makes an existing entry named name start executable with arguments when it starts another file.
// Where the system keeps the entry apart from the program file (Windows), it stays as it is.
void RetargetRunEntry(const wxString& name, const wxString& executable, const wxString& arguments);

// True where the entry is the one Windows starts with itself, so that the box that makes it speaks of Windows;
// elsewhere the desktop starts it when the user logs in.
bool RunEntryStartsWithWindows();
