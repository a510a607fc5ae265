#pragma once

#include <wx/string.h>

// The bare number of a revision keyword such as "$Revision: 1906 $": after the first blank, before the
// last. A text already cut has no blank and stays as it is.
wxString RevisionNumber(const wxString& keyword);
