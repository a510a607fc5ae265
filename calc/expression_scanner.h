#pragma once

#include <wx/string.h>

#include <optional>
#include <string>

// The typographic signs that a pasted text may hold (×, ·, ÷, the minus sign, the en dash, no-break
// and thin spaces) as the plain signs and blank that the expression library reads.
wxString WithPlainSigns(const wxString& expression);

// The 8-bit expression as the library is to read it: every hexadecimal (0x…), octal (0o…) and
// binary (0b…, or exactly 64 digits 0 and 1) number, with any underscores between its digits, as
// its exact 64-bit two's-complement value in brackets, and every semicolon that separates a call's
// arguments as a comma. Nothing when a 0x, 0o or 0b number is malformed, so that the text yields
// NaN like any other that does not parse.
std::optional<std::string> TextForLibrary(const std::string& expression);
