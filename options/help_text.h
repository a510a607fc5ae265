#pragma once

#include <wx/string.h>

// The help page of the options page, in English; the catalogue carries its translation.
extern const char* const kHelpPageText;

// The About box text: four lines, the third holding the version.
extern const char* const kAboutText;
