#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// Loops still running after this long are stopped and the expression yields NaN.
constexpr std::chrono::milliseconds kEvaluationTimeLimit{1000};
// Memory that the vectors one expression defines may take altogether, and so their elements.
constexpr double kMaxVectorBytes = 8e7;
constexpr double kMaxVectorElements = kMaxVectorBytes / sizeof(long double);

// Compiles and evaluates an 8-bit expression text in long double, in which every integer below 2^64 in
// magnitude is exact, with the pi, epsilon and inf constants, the bit functions and, given the value of
// the last calculation, `ans`; NaN for anything that does not parse or exceeds the bounds above.
// Hexadecimal, octal and binary numbers and the semicolon between arguments are read too.
long double EvaluateExpression(const std::string& text, std::optional<long double> lastResult = std::nullopt);
