// The output and history formats as stored by the user, with the formatting they
// guard: a format the checks accept must read no argument that is not passed, and
// formats exactly like the C library does; any other format falls back to the default.
//
// Input lines: the value (as strtold reads it), the output format, the history format,
// the expression text, the result text (the rest).
#include "calc/format_check.h"
#include "calc/renderings.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <printf.h>
#include <string>
#include <vector>

namespace
{
// What the C library itself says the format reads, as argument types.
std::vector<int> ArgumentTypes(const std::string& format)
{
    const std::size_t count = parse_printf_format(format.c_str(), 0, nullptr);
    std::vector<int> types(count);
    if (count > 0)
        parse_printf_format(format.c_str(), count, types.data());
    return types;
}

bool IsAscii(const wxString& text)
{
    for (wxUniChar c : text)
        if (!c.IsAscii() || c == 0)
            return false;
    return true;
}

std::string CFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? length + 1 : 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, again);
    va_end(again);
    text.resize(length > 0 ? length : 0);
    return text;
}

// The format as the program applies it to a long double: the L length modifier before its conversion,
// except %a and %A, which read a double.
std::string LongDoubleFormat(const std::string& format, bool* asDouble)
{
    *asDouble = true;
    std::string applied = format;
    for (std::size_t pos = 0; pos < applied.size(); ++pos)
    {
        if (applied[pos] != '%')
            continue;
        if (applied[pos + 1] == '%')
        {
            ++pos;
            continue;
        }
        const std::size_t conversion = applied.find_first_of("eEfFgGaA", pos + 1);
        if (applied[conversion] != 'a' && applied[conversion] != 'A')
        {
            applied.insert(conversion, 1, 'L');
            *asDouble = false;
        }
        break;
    }
    return applied;
}

void CheckOutputFormat(const wxString& format, long double value)
{
    const wxString decimal = DecimalText(value, format);
    if (!IsSafeOutputFormat(format))
    {
        if (decimal != DecimalText(value, kDefaultOutputFormat))
            FuzzFailure("a refused output format was not replaced by the default", {format, decimal});
        return;
    }
    if (!IsAscii(format))
        return;
    const std::string narrow = format.ToStdString();
    const std::vector<int> types = ArgumentTypes(narrow);
    if (types.size() > 1 || (types.size() == 1 && types[0] != PA_DOUBLE))
        FuzzFailure("an accepted output format reads other arguments than one double", {format});
    // A NaN is shown as a positive one, whatever its sign.
    const long double shown = std::isnan(value) ? std::copysign(std::numeric_limits<long double>::quiet_NaN(), 1.0L)
                                                : value;
    bool asDouble = true;
    const std::string applied = LongDoubleFormat(narrow, &asDouble);
    wxString expected =
        asDouble ? CFormat(applied.c_str(), static_cast<double>(shown)) : CFormat(applied.c_str(), shown);
    expected.Replace(",", ".");
    if (decimal != expected)
        FuzzFailure("the decimal text differs from the C library's", {format, decimal, expected});
}

void CheckHistoryFormat(const wxString& format, const wxString& expression, const wxString& result)
{
    const wxString row = HistoryRowText(format, expression, result);
    if (!IsSafeHistoryFormat(format))
    {
        if (row != HistoryRowText(kDefaultHistoryFormat, expression, result))
            FuzzFailure("a refused history format was not replaced by the default", {format, row});
        return;
    }
    if (!IsAscii(format))
        return;
    const std::string narrow = format.ToStdString();
    const std::vector<int> types = ArgumentTypes(narrow);
    for (int type : types)
        if (type != PA_STRING)
            FuzzFailure("an accepted history format reads an argument that is not a string", {format});
    if (types.size() > 2)
        FuzzFailure("an accepted history format reads more than two arguments", {format});
    // Precisions count bytes in the C library and characters in the toolkit.
    if (IsAscii(expression) && IsAscii(result))
    {
        const wxString expected =
            CFormat(narrow.c_str(), expression.ToStdString().c_str(), result.ToStdString().c_str());
        if (row != expected)
            FuzzFailure("the history row differs from the C library's", {format, row, expected});
    }
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartToolkitForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> fields = SplitFields(data, size, 5);
    fields.resize(5);
    const long double value = std::strtold(fields[0].c_str(), nullptr);
    CheckOutputFormat(FieldText(fields[1]), value);
    CheckHistoryFormat(FieldText(fields[2]), FieldText(fields[3]), FieldText(fields[4]));
    return 0;
}
