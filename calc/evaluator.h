#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// Loops still running after this long are stopped and the expression yields NaN.
constexpr std::chrono::milliseconds kEvaluationTimeLimit{1000};
// Vectors that one expression may define, in elements altogether.
constexpr double kMaxVectorElements = 1e7;

// Compiles and evaluates an 8-bit expression text with the pi, epsilon and inf
// constants; NaN for anything that does not parse or exceeds the bounds above.
// Hexadecimal and binary numbers and the semicolon between arguments are read too.
double EvaluateExpression(const std::string& text);
