#pragma once

#include <wx/string.h>

#include <functional>
#include <optional>

// The rendering of the value that goes into the history and back into the expression field, numbered as
// "resultsel" stores the choice of the "Main" page's radio buttons.
enum class ResultView
{
    Decimal = 0,
    Hexadecimal = 1,
    Binary = 2,
};

// One calculation of the "Main" page: what the page shows of it and what the history keeps.
struct Calculation
{
    // The typed text with every comma a decimal point, as it is evaluated and kept in the history.
    wxString expression;
    long double value = 0;
    // The value with the output format, "0x" and its 16 hexadecimal digits, "0b" and its 64 binary digits.
    wxString decimalText;
    wxString hexText;
    wxString binaryText;
    // The view chosen, as the history and the expression field take it: the binary digits without "0b".
    wxString resultText;
};

// The value of an expression as the calculator evaluates it: typographic signs read as the plain ones, the
// text in the locale's 8-bit encoding (a text that it cannot represent is empty, and so NaN), then the
// scanner and the library, with `ans` for the last result when there is one.
long double EvaluateExpressionText(const wxString& expression, std::optional<long double> lastResult);

// Evaluates an expression: EvaluateExpressionText, or what calls it.
using ExpressionEvaluation = std::function<long double(const wxString& expression)>;

// The calculation of the typed text: every comma read as a decimal point before the scanner reads the
// semicolons between arguments, the expression evaluated, and the value's texts, each made once.
Calculation CalculateText(const wxString& typed, const wxString& outputFormat, ResultView chosen,
                          const ExpressionEvaluation& evaluate);
