// Any bytes as an expression: the evaluation must end within its bounds with a
// number (NaN included), whatever the text holds.
#include "calc/evaluator.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    volatile long double value = EvaluateExpression(text);
    (void)value;
    return 0;
}
