#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Starts the non-GUI part of the toolkit once and makes every toolkit assertion a
// finding: the program must never reach one from its input.
void StartToolkitForFuzzing();

// Reports a broken expectation with the input's texts and aborts, so that the
// fuzzer records the input as a finding.
[[noreturn]] void FuzzFailure(const std::string& what, const std::vector<wxString>& texts = {});

// The fuzz input cut at line breaks into at most maxFields fields; the last field
// keeps the rest, line breaks included.
std::vector<std::string> SplitFields(const std::uint8_t* data, std::size_t size, std::size_t maxFields);

// The text of one field: its UTF-8 when it is valid UTF-8, otherwise one character
// per byte, so that every byte value reaches the code under test.
wxString FieldText(const std::string& bytes);

// FieldText without NUL characters, which neither a text field nor a file path holds.
wxString TextWithoutNul(const std::string& bytes);
