#pragma once

#include <wx/string.h>

// The folder of what the program keeps of its own between runs besides the settings (the history): on
// Windows in the roaming application data, so that it roams with the profile as the user's registry does.
wxString StateFolder();
