#pragma once

#include <wx/string.h>

#include <vector>

// One argument of an Exec key, always in double quotes: the quote, the
// backtick, the dollar sign and the backslash get a backslash, a percent
// sign is doubled. The result still needs the string escapes of the file.
wxString QuoteDesktopExecArgument(const wxString& argument);

// The Exec value as it is written into the file: the quoted program file, a
// blank and the arguments (already in Exec syntax), with the string escapes
// of a desktop entry applied to the whole.
wxString DesktopExecLine(const wxString& executable, const wxString& arguments);

// The whole text of the program's autostart entry for the given Exec value, with TryExec naming the
// program file that the Exec value starts.
wxString DesktopEntryText(const wxString& execLine);

// The entry's text with its Exec value made execLine (as DesktopExecLine gives it) and its TryExec,
// where it has one, the program file that execLine starts, every other line kept; empty when the entry already starts
// that program file or has no Exec key in its [Desktop Entry] group.
wxString RetargetedDesktopEntry(const wxString& entryText, const wxString& execLine);

// The arguments that a launcher reads from an Exec value as it stands in the
// file: string escapes undone, split at blanks outside quotes, quoting and
// doubled percent signs undone. An unclosed quote gives no arguments.
std::vector<wxString> ParseDesktopExecLine(const wxString& execValueAsStoredInFile);
