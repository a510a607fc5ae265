#pragma once

#include <wx/string.h>

extern const char* const kDefaultOutputFormat;
extern const char* const kDefaultHistoryFormat;

// True when the format holds at most one conversion and that one is a floating
// conversion (e E f F g G a A with flags, width and precision, no '*' and no length
// modifier); "%%" stands for a percent sign.
bool IsSafeOutputFormat(const wxString& format);

// True when the format holds at most two conversions, both %s (flag '-', width and
// precision allowed, no '*').
bool IsSafeHistoryFormat(const wxString& format);

// Why the output and history formats typed would not be used as typed, a paragraph for each one refused, in
// the user's language; empty when both would be used.
wxString FormatRefusal(const wxString& outputFormat, const wxString& historyFormat);

// Where the conversion character of an output format that IsSafeOutputFormat accepts stands; npos for
// a format without a conversion, and for one that it refuses.
size_t OutputConversionAt(const wxString& format);
