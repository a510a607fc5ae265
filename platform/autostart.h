#pragma once

#include <wx/string.h>

// Adds (enable) or removes the entry named name that starts the program file
// executable with arguments when the user logs on. True means success;
// removing an entry that is not there is a success.
bool SetRunEntry(const wxString& name, const wxString& executable, const wxString& arguments,
                 bool enable);
