/*
 * Takes typed text to a value and to the texts shown for it. CalculateText leaves the evaluation
 * to the function it is given, so its caller can keep the value, and EvaluateExpressionText is the
 * usual end of that call.
 */
#include "calc/calculation.h"

#include "calc/evaluator.h"
#include "calc/expression_scanner.h"
#include "calc/renderings.h"

#include <wx/strconv.h>

#include <string>

long double EvaluateExpressionText(const wxString& expression, std::optional<long double> lastResult)
{
    // `wxString::mb_str` gives no text for one the locale's encoding cannot represent (wx 3.2.2), and so NaN.
    const wxCharBuffer converted = WithPlainSigns(expression).mb_str(wxConvLibc);
    // The null test comes first because a std::string cannot be built from a null pointer.
    const std::string text = converted.data() ? std::string(converted.data(), converted.length()) : std::string();
    return EvaluateExpression(text, lastResult);
}

Calculation CalculateText(const wxString& typed, const wxString& outputFormat, ResultView chosen,
                          const ExpressionEvaluation& evaluate)
{
    Calculation calculation;
    calculation.expression = typed;
    // Must precede the evaluation: "1,5+2" is evaluated and kept as "1.5+2".
    calculation.expression.Replace(",", ".");
    calculation.value = evaluate(calculation.expression);
    calculation.decimalText = DecimalText(calculation.value, outputFormat);
    calculation.hexText = HexText(calculation.value);
    // Held without the prefix, since the binary result text needs the bare digits.
    const wxString binaryDigits = BinaryDigits(calculation.value);
    calculation.binaryText = "0b" + binaryDigits;
    switch (chosen)
    {
    case ResultView::Decimal:
        calculation.resultText = calculation.decimalText;
        break;
    case ResultView::Hexadecimal:
        calculation.resultText = calculation.hexText;
        break;
    case ResultView::Binary:
        calculation.resultText = binaryDigits;
        break;
    }
    return calculation;
}
