#pragma once

#include <string>

// The library's work for one expression with fresh objects, as the program must do it.
double EvaluateWithFreshObjects(const std::string& text);

// The library's own floor: parser and symbol table made once and reused.
double EvaluateWithReusedParser(const std::string& text);
