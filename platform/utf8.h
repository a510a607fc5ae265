#pragma once

#include <cstddef>
#include <string>

// The replacement for a character that cannot be read or written.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the character as UTF-8; a surrogate or a value beyond Unicode as U+FFFD.
void AppendUtf8(char32_t c, std::string* out);

// One character from UTF-8 at *at, which it passes; a byte that starts no valid
// sequence is passed alone and reads as U+FFFD.
char32_t DecodeUtf8(const char* text, size_t end, size_t* at);
