#pragma once

// The history as versions before the history file kept it, among the settings: what the history file is
// made from the first time.

#include "calc/history_entries.h"

#include <wx/string.h>

#include <cstddef>
#include <vector>

class wxConfigBase;

// The name of an entry's key: he<index> for the expression, hr<index> for the result.
wxString HistoryKeyName(bool result, size_t index);

// Reads the pairs he0/hr0, he1/hr1, ... up to the first empty "he" value: the history as earlier
// versions kept it among the settings.
std::vector<HistoryEntry> ReadHistory(wxConfigBase& config);

// True for he<n> and hr<n>, n any digits.
bool IsHistoryKeyName(const wxString& name);

// Deletes every he<n> and hr<n> key, also those beyond the end marker, leaving the
// other settings as they are.
void DeleteHistoryKeys(wxConfigBase& config);
