#pragma once

#include "calc/history_entries.h"
#include "platform/row_texts.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The 64-bit two's-complement pattern shown for a value: NaN and values at or below
// -2^63 give 0x8000000000000000, values at or above 2^64 give 0, others are truncated.
std::uint64_t ToUInt64(long double value);

// "0x" and 16 upper-case hexadecimal digits of ToUInt64.
wxString HexText(long double value);

// The 64 binary digits of ToUInt64, most significant first.
wxString BinaryDigits(long double value);

// The value formatted with the output format, every comma turned into a point: its conversion
// reads the long double, except %a and %A, which show it as a double. A NaN is formatted as a
// positive one ("nan", never "-nan"). An unsafe output format is replaced by the default one.
wxString DecimalText(long double value, const wxString& outputFormat);

// A history row: the history format applied to expression and result text; an unsafe
// history format is replaced by the default one.
wxString HistoryRowText(const wxString& historyFormat, const wxString& expression, const wxString& resultText);

// The rows of a whole history, in its order, the format checked once.
RowTexts HistoryRowTexts(const wxString& historyFormat, const HistoryEntries& history);
