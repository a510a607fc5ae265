/*
 * Evaluates a text with ExprTk directly, as a yardstick for the program's evaluator. In both
 * variants the symbol table is registered with the expression before compiling, because the parser
 * looks up names such as pi there.
 */
#include "exprtk_floor.h"

#define exprtk_disable_string_capabilities
#include <exprtk.hpp>

template <typename Number>
Number EvaluateWithFreshObjects(const std::string& text)
{
    exprtk::symbol_table<Number> symbolTable;
    symbolTable.add_constants();
    exprtk::expression<Number> expression;
    expression.register_symbol_table(symbolTable);
    exprtk::parser<Number> parser;
    parser.compile(text, expression);
    return expression.value();
}

// The template's body is visible only here, so each number type that callers use needs its
// instantiation.
template double EvaluateWithFreshObjects<double>(const std::string& text);
template long double EvaluateWithFreshObjects<long double>(const std::string& text);

double EvaluateWithReusedParser(const std::string& text)
{
    static exprtk::symbol_table<double> symbolTable;
    static exprtk::parser<double> parser;
    // A plain flag guards the one-time setup, so calls must not overlap between threads.
    static bool ready = false;
    if (!ready)
    {
        symbolTable.add_constants();
        ready = true;
    }
    exprtk::expression<double> expression;
    expression.register_symbol_table(symbolTable);
    parser.compile(text, expression);
    return expression.value();
}
