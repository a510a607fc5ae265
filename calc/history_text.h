#pragma once

#include "calc/history_entries.h"

#include <string>
#include <vector>

// The history file: UTF-8, one entry per line, newest first, each line the expression
// text, a tab and the result text. A backslash escapes itself ("\\"), a tab ("\t"), a
// line feed ("\n") and a carriage return ("\r"), so that every text fits on its line.
std::string HistoryFileText(const HistoryEntries& history);
std::string HistoryFileText(const std::vector<HistoryEntry>& history);

// Reads the entries back as they were written. A line without a tab is an expression
// without result; empty lines are skipped; bytes that are not UTF-8 read as U+FFFD, an
// unknown escape as the character after the backslash.
HistoryEntries ParseHistoryEntries(const std::string& text);
std::vector<HistoryEntry> ParseHistoryFile(const std::string& text);
