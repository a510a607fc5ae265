#pragma once

#include <wx/string.h>

// The help page of the options page, in English; the catalogue carries its translation.
extern const char* const kHelpPageText;

// The paragraph that follows the help page: the bit functions, ans, the 0x, 0o and 0b numbers and the
// semicolon between arguments; a catalogue entry of its own.
extern const char* const kProgrammerHelpText;

// The About box text: four lines, the third holding the version.
extern const char* const kAboutText;
