#pragma once

#include <string>

// The library's work for one expression with fresh objects, as the program must do it, on double (as the
// program computed before) or long double (as it computes now).
template <typename Number>
Number EvaluateWithFreshObjects(const std::string& text);

// The library's own floor: parser and symbol table made once and reused.
double EvaluateWithReusedParser(const std::string& text);
